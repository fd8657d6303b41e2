// The bitmap decoder: the four depths in both row orders, and damaged bitmaps that it refuses
// without reading past their last byte (a page that may not be read follows it).
#include "platform/window/dib_decode.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The low byte goes first, the little-endian order of bitmap headers. Both bytes must already
// exist, since operator[] neither grows the vector nor checks the offset.
void Put16(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  bytes[offset] = (unsigned char)(value);
  bytes[offset + 1] = (unsigned char)(value >> 8);
}

void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  Put16(bytes, offset, value & 0xFFFF);
  Put16(bytes, offset + 2, value >> 16);
}

// A bitmap of the given pixels (top row first: palette indexes, or 0xRRGGBB at 24 bits), stored
// bottom-up for a positive height and top-down for a negative one.
Bytes MakeBitmap(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                 const std::vector<std::uint32_t>& pixels, bool fileHeader = true) {
  const int rows = height < 0 ? -height : height;
  // Rows are padded to a multiple of four bytes. Three pixels at 4 bits are 12 bits, giving (12 +
  // 31) / 32 = 1 word, or 4 bytes; two pixels at 24 bits give 8 bytes, the last two of them
  // padding.
  const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
  const std::size_t info = fileHeader ? 14 : 0;
  const std::size_t offset = info + 40 + 4 * palette.size();
  // The zero fill matters: header fields not set below, the fourth byte of each palette entry and
  // the row padding all stay 0, and the packed pixels are merged into zero bytes with |=.
  Bytes bytes(offset + stride * rows, 0);
  if (fileHeader) {
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, std::uint32_t(bytes.size()));
    Put32(bytes, 10, std::uint32_t(offset));
  }
  Put32(bytes, info, 40);
  Put32(bytes, info + 4, std::uint32_t(width));
  // A negative height is stored in two's complement, so -2 becomes 0xFFFFFFFE; the sign is what
  // marks the file as top-down.
  Put32(bytes, info + 8, std::uint32_t(height));
  Put16(bytes, info + 12, 1);
  Put16(bytes, info + 14, std::uint32_t(bits));
  Put32(bytes, info + 32, std::uint32_t(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Palette entries are stored blue, green, red, then a zero byte: 0x102030 becomes 30 20 10 00.
    bytes[info + 40 + 4 * i] = (unsigned char)(palette[i]);
    bytes[info + 41 + 4 * i] = (unsigned char)(palette[i] >> 8);
    bytes[info + 42 + 4 * i] = (unsigned char)(palette[i] >> 16);
  }
  for (int y = 0; y < rows; ++y) {
    // With two rows stored bottom-up, picture row 0 goes to stored row 1 and row 1 to stored row
    // 0.
    const int stored = height < 0 ? y : rows - 1 - y;
    unsigned char* row = bytes.data() + offset + stride * stored;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = pixels[std::size_t(y) * width + x];
      if (bits == 24) {
        row[3 * x] = (unsigned char)(value);
        row[3 * x + 1] = (unsigned char)(value >> 8);
        row[3 * x + 2] = (unsigned char)(value >> 16);
      } else {
        const int bit = x * bits;
        // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0
        // within the same byte; at 1 bit, x = 8 starts the second byte with a shift of 7. A value
        // wider than the depth would spill into its neighbour.
        row[bit / 8] |= (unsigned char)(value << (8 - bits - bit % 8));
      }
    }
  }
  return bytes;
}

// The bytes placed so that they end where a page that may not be read begins.
class GuardedBytes {
 public:
  // Whole pages for the data are mapped with one more behind them, which loses its access rights.
  // With 4096-byte pages, 126 bytes start at offset 3970 and end at 4096, so reading one byte too
  // many faults at once. Empty input gets no data page: its pointer is not null but points
  // straight at the forbidden page.
  explicit GuardedBytes(const Bytes& bytes) {
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t dataPages = (bytes.size() + page - 1) / page;
    length_ = (dataPages + 1) * page;
    void* base =
        ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // The pointers stay null here, which also tells the destructor that there is nothing to unmap.
    if (base == MAP_FAILED) return;
    base_ = static_cast<unsigned char*>(base);
    ::mprotect(base_ + dataPages * page, page, PROT_NONE);
    data_ = base_ + dataPages * page - bytes.size();
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
  }
  ~GuardedBytes() {
    if (base_ != nullptr) ::munmap(base_, length_);
  }
  // A copy would unmap the same pages a second time.
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  const unsigned char* Data() const { return data_; }

 private:
  unsigned char* base_ = nullptr;
  unsigned char* data_ = nullptr;
  std::size_t length_ = 0;
};

const std::vector<std::uint32_t> Sixteen = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Gives the 0xRRGGBB values expected for palette pixels. Each index must lie inside the palette,
// as the lookup is unchecked.
std::vector<std::uint32_t> Colours(const std::vector<std::uint32_t>& palette,
                                   const std::vector<std::uint32_t>& indexes) {
  std::vector<std::uint32_t> colours;
  for (std::uint32_t index : indexes) colours.push_back(palette[index]);
  return colours;
}

// One bitmap that must decode. The pixels are listed top row first whatever the sign of the
// height, so they serve both to build the file and to check the result.
struct GoodCase {
  const char* name;
  int width, height, bits;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint32_t> pixels;
  bool fileHeader;
};

// Nine pixels at 1 bit make each row run into a second byte: the first row is stored as B0 80 and
// two padding bytes. The guard page also catches a decoder that gets the right picture but reads
// beyond the data.
TEST(DecodeDib, ReadsEveryDepthInBothRowOrders) {
  const std::vector<std::uint32_t> two = {0x102030, 0xF0E0D0};
  const GoodCase cases[] = {
      {"4 bits, bottom-up", 3, 2, 4, Sixteen, {1, 2, 3, 13, 14, 15}, true},
      {"4 bits, top-down", 3, -2, 4, Sixteen, {15, 0, 9, 4, 5, 6}, true},
      {"4 bits, packed without file header", 3, 2, 4, Sixteen, {7, 8, 9, 10, 11, 12}, false},
      {"1 bit across a byte",
       9,
       2,
       1,
       two,
       {1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0},
       true},
      {"8 bits, top-down", 2, -2, 8, Sixteen, {15, 1, 9, 12}, true},
      {"24 bits, padded rows", 2, 2, 24, {}, {0x112233, 0x445566, 0x778899, 0xAABBCC}, true},
  };
  for (const GoodCase& c : cases) {
    const Bytes bytes = MakeBitmap(c.width, c.height, c.bits, c.palette, c.pixels, c.fileHeader);
    GuardedBytes guarded(bytes);
    DecodedBitmap picture;
    ASSERT_TRUE(DecodeDib(guarded.Data(), unsigned(bytes.size()), picture)) << c.name;
    EXPECT_EQ(picture.width, c.width) << c.name;
    EXPECT_EQ(picture.height, c.height < 0 ? -c.height : c.height) << c.name;
    // The decoded pixels are expected top row first for both stored orders, with palette indexes
    // already turned into colours.
    EXPECT_EQ(picture.rgb, c.bits == 24 ? c.pixels : Colours(c.palette, c.pixels)) << c.name;
  }
}

// A 3 x 2, 16-colour file: header at 0, info at 14, palette at 54, rows (4 bytes each) at 118.
Bytes Base() {
  return MakeBitmap(3, 2, 4, Sixteen, {1, 2, 3, 13, 14, 15});
}

// One way to spoil the bitmap from Base(). The function changes the bytes in place and may shorten
// them; a lambda without captures converts to this plain pointer.
struct BadCase {
  const char* name;
  void (*damage)(Bytes&);
};

// Offsets count from the start of the file, so info header fields sit 14 bytes further on: width
// at 18, height at 22, depth at 28, colour count at 46. Some cases aim at arithmetic: 0x40000001
// colours of 4 bytes come to just 4 in 32 bits, and 0x80000000 has no positive int counterpart.
// Others are barely too large: three rows would end at 118 + 12 = 130, beyond the 126 bytes
// present.
const BadCase BadCases[] = {
    {"empty", [](Bytes& b) { b.clear(); }},
    {"file header only", [](Bytes& b) { b.resize(14); }},
    {"info header cut", [](Bytes& b) { b.resize(40); }},
    {"palette past the end", [](Bytes& b) { b.resize(54 + 30); }},
    {"last row cut short", [](Bytes& b) { b.pop_back(); }},
    {"pixel offset past the end", [](Bytes& b) { Put32(b, 10, 0x7FFFFFF0); }},
    {"pixel offset inside the palette", [](Bytes& b) { Put32(b, 10, 60); }},
    {"info header size past the end", [](Bytes& b) { Put32(b, 14, 0xFFFFFFF0); }},
    {"old 12-byte header", [](Bytes& b) { Put32(b, 14, 12); }},
    {"run-length compressed", [](Bytes& b) { Put32(b, 30, 2); }},
    {"bit fields", [](Bytes& b) { Put32(b, 30, 3); }},
    {"16 bits per pixel", [](Bytes& b) { Put16(b, 28, 16); }},
    {"two planes", [](Bytes& b) { Put16(b, 26, 2); }},
    {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
    {"negative width", [](Bytes& b) { Put32(b, 18, 0xFFFFFFFD); }},
    {"zero height", [](Bytes& b) { Put32(b, 22, 0); }},
    {"absurd width", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFF); }},
    {"absurd height", [](Bytes& b) { Put32(b, 22, 0x00100000); }},
    {"most negative height", [](Bytes& b) { Put32(b, 22, 0x80000000); }},
    {"rows past the end", [](Bytes& b) { Put32(b, 22, 3); }},
    {"more colours than 4 bits index", [](Bytes& b) { Put32(b, 46, 17); }},
    {"colour count that wraps", [](Bytes& b) { Put32(b, 46, 0x40000001); }},
    {"pixel past a short palette", [](Bytes& b) { Put32(b, 46, 2); }},
    {"24-bit rows past the end", [](Bytes& b) { Put16(b, 28, 24); }},
};

TEST(DecodeDib, RefusesDamageWithoutReadingPastTheEnd) {
  // The offsets in BadCases hold for this layout alone: 118 bytes before the pixels and two rows
  // of 4.
  ASSERT_EQ(Base().size(), 126u);
  for (const BadCase& c : BadCases) {
    Bytes bytes = Base();
    c.damage(bytes);
    GuardedBytes guarded(bytes);
    DecodedBitmap picture;
    // A marker that is not the bitmap's width of 3, so the check below shows that a refusal leaves
    // the caller's picture as it was.
    picture.width = 7;
    EXPECT_FALSE(DecodeDib(guarded.Data(), unsigned(bytes.size()), picture)) << c.name;
    EXPECT_EQ(picture.width, 7) << c.name;
    EXPECT_TRUE(picture.rgb.empty()) << c.name;
  }
  DecodedBitmap picture;
  // The size is that of a valid file, so the null pointer itself has to be the reason for refusal.
  EXPECT_FALSE(DecodeDib(nullptr, 126, picture));
}

// The packed form has no offset of its own: its rows must follow the palette in full.
TEST(DecodeDib, RefusesAPackedBitmapCutShort) {
  Bytes bytes = MakeBitmap(3, 2, 4, Sixteen, {1, 2, 3, 13, 14, 15}, false);
  // The whole packed bitmap is 40 + 64 + 8 = 112 bytes. The cuts leave nothing, an info header one
  // byte short, a palette that should run to 104, and a last row lacking one byte.
  for (std::size_t size : {std::size_t(0), std::size_t(39), std::size_t(100), bytes.size() - 1}) {
    Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
    GuardedBytes guarded(cut);
    DecodedBitmap picture;
    EXPECT_FALSE(DecodeDib(guarded.Data(), unsigned(cut.size()), picture)) << size;
  }
}

}  // namespace
