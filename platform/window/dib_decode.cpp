// Reads BITMAPFILEHEADER, BITMAPINFOHEADER, the RGBQUAD palette and the bottom-up (or, with a
// negative height, top-down) rows padded to four bytes. Every offset is checked against the size
// in 64 bits first, so no field can lead a read outside the bytes.
#include "platform/window/dib_decode.h"

#include <utility>

namespace {

constexpr std::uint64_t FileHeaderSize = 14;
constexpr std::uint64_t InfoHeaderSize = 40;
// Sides past the platform's 16-bit coordinates are taken as damage, not as pictures.
constexpr std::int64_t MaxSide = 32767;

std::uint32_t Word(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}

std::uint32_t DoubleWord(const unsigned char* p) {
  return Word(p) | (Word(p + 2) << 16);
}

std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return (red << 16) | (green << 8) | blue;
}

}  // namespace

bool DecodeDib(const unsigned char* bytes, unsigned size, DecodedBitmap& out) {
  if (bytes == nullptr) return false;
  const bool file = size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const std::uint64_t info = file ? FileHeaderSize : 0;
  if (size < info + InfoHeaderSize) return false;

  const unsigned char* header = bytes + info;
  const std::uint64_t headerSize = DoubleWord(header);
  const std::int64_t width = std::int32_t(DoubleWord(header + 4));
  const std::int64_t height = std::int32_t(DoubleWord(header + 8));
  const std::uint32_t planes = Word(header + 12);
  const std::uint32_t bits = Word(header + 14);
  const std::uint32_t compression = DoubleWord(header + 16);
  const std::uint64_t used = DoubleWord(header + 32);

  if (headerSize < InfoHeaderSize || info + headerSize > size) return false;
  if (planes != 1 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  const std::int64_t rows = height < 0 ? -height : height;
  if (width <= 0 || width > MaxSide || rows == 0 || rows > MaxSide) return false;

  // A 24-bit bitmap may carry a palette for display hints; its pixels never index it.
  const std::uint64_t colours = bits == 24 ? used : (used != 0 ? used : 1u << bits);
  if (bits != 24 && colours > (1u << bits)) return false;
  const std::uint64_t palette = info + headerSize;
  const std::uint64_t paletteEnd = palette + 4 * colours;
  if (paletteEnd > size) return false;

  const std::uint64_t pixels = file ? DoubleWord(bytes + 10) : paletteEnd;
  if (pixels < paletteEnd) return false;
  const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
  if (pixels > size || stride * std::uint64_t(rows) > size - pixels) return false;

  DecodedBitmap result;
  result.width = int(width);
  result.height = int(rows);
  result.rgb.resize(std::size_t(width) * std::size_t(rows));
  for (std::int64_t y = 0; y < rows; ++y) {
    const std::int64_t stored = height < 0 ? y : rows - 1 - y;
    const unsigned char* row = bytes + pixels + std::uint64_t(stored) * stride;
    std::uint32_t* target = result.rgb.data() + std::size_t(y) * std::size_t(width);
    for (std::int64_t x = 0; x < width; ++x) {
      if (bits == 24) {
        const unsigned char* p = row + 3 * x;
        target[x] = Rgb(p[2], p[1], p[0]);
        continue;
      }
      const std::uint64_t bit = std::uint64_t(x) * bits;
      const std::uint32_t shift = 8 - bits - std::uint32_t(bit % 8);
      const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
      if (index >= colours) return false;
      const unsigned char* entry = bytes + palette + 4 * index;
      target[x] = Rgb(entry[2], entry[1], entry[0]);
    }
  }
  out = std::move(result);
  return true;
}
