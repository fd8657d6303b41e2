// ZULFACE as compiled in: a 196 x 102, 16-colour, uncompressed BMP that its script draws again
// byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/win/resources.h"
#include "platform/window/dib_decode.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<unsigned char> Zulface() {
  const BitmapResource* bitmap = FindBitmapResource("ZULFACE");
  if (bitmap == nullptr) return {};
  return std::vector<unsigned char>(bitmap->bytes, bitmap->bytes + bitmap->size);
}

// The low word comes first, and each half is masked so that a negative WordAt result cannot set
// bits in the other. Bytes C4 00 00 00 give 0x00C4 | 0 << 16, which is 196.
long DoubleWordAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
  return long(WordAt(bytes, offset) & 0xFFFF) | (long(WordAt(bytes, offset + 2) & 0xFFFF) << 16);
}

TEST(Zulface, FoundWithoutRegardToCase) {
  ASSERT_NE(FindBitmapResource("ZULFACE"), nullptr);
  EXPECT_EQ(FindBitmapResource("ZulFace"), FindBitmapResource("ZULFACE"));
  EXPECT_EQ(FindBitmapResource("KVI1"), nullptr);
  EXPECT_EQ(FindBitmapResource(nullptr), nullptr);
}

TEST(Zulface, HeadersSayFourBitsUncompressedWithSixteenColours) {
  const std::vector<unsigned char> bytes = Zulface();
  // 118 is the 14-byte file header, the 40-byte info header and 16 palette entries of 4 bytes.
  // Stopping here keeps the reads below inside the vector, which is empty when the resource is not
  // found.
  ASSERT_GE(bytes.size(), 118u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(DoubleWordAt(bytes, 2), long(bytes.size()));  // bfSize
  EXPECT_EQ(DoubleWordAt(bytes, 10), 14 + 40 + 16 * 4);   // bfOffBits
  EXPECT_EQ(DoubleWordAt(bytes, 14), 40);                 // biSize
  EXPECT_EQ(DoubleWordAt(bytes, 18), 196);                // biWidth
  EXPECT_EQ(DoubleWordAt(bytes, 22), 102);                // biHeight, bottom-up
  EXPECT_EQ(WordAt(bytes, 26), 1);                        // biPlanes
  EXPECT_EQ(WordAt(bytes, 28), 4);                        // biBitCount
  EXPECT_EQ(DoubleWordAt(bytes, 30), 0);                  // BI_RGB
  // This is biClrUsed, where 0 stands for the full palette of the bit depth: 2 to the 4th, again
  // 16.
  const long used = DoubleWordAt(bytes, 46);
  EXPECT_TRUE(used == 0 || used == 16) << used;
  // 196 pixels of half a byte, padded to 100 bytes a row.
  EXPECT_EQ(bytes.size(), 118u + 100u * 102u);
}

TEST(Zulface, DecodesToAPicture) {
  const std::vector<unsigned char> bytes = Zulface();
  DecodedBitmap picture;
  ASSERT_TRUE(DecodeDib(bytes.data(), unsigned(bytes.size()), picture));
  EXPECT_EQ(picture.width, 196);
  EXPECT_EQ(picture.height, 102);
  // Not a blank: the shown 195 x 101 use most of the palette.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 101; ++y) {
    // The last row and column are left out of the count, but the row stride stays the full 196, so
    // pixel (0, 1) is at index 196.
    for (int x = 0; x < 195; ++x) colours.insert(picture.rgb[std::size_t(y) * 196 + x]);
  }
  EXPECT_GE(colours.size(), 12u);
}

TEST(Zulface, ScriptDrawsTheSameBytes) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string target = dir.File("zulface.bmp");
  // The quotes keep paths with spaces whole, and -B stops Python from leaving bytecode files
  // beside the script.
  const std::string command =
      std::string("\"") + PYTHON3_BIN + "\" -B \"" + ZULFACE_SCRIPT + "\" \"" + target + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadBytes(target), Zulface());
}

}  // namespace
