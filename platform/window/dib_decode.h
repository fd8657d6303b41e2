// Decoding of uncompressed device-independent bitmaps of 1, 4, 8 or 24 bits per pixel: a BMP
// file (with its file header) or a packed bitmap (info header, palette and rows only).
#pragma once

#include <cstdint>
#include <vector>

struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // rows top-down, 0x00RRGGBB
};

// False on anything malformed, leaving out as it was; never reads outside bytes[0 .. size).
bool DecodeDib(const unsigned char* bytes, unsigned size, DecodedBitmap& out);
