// An icon file made into pixels of one size: PNG through libpng, SVG through librsvg, each loaded
// the first time an icon of its kind is read (a bar without SVG icons never maps librsvg). Files
// are read without blocking, up to a bound, and pictures beyond a bound are refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icons {

// Straight (not premultiplied) RGBA, row by row, size by size pixels.
struct IconPixels {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};

constexpr std::size_t MostIconFileBytes = 4 << 20;
constexpr int MostIconSide = 1024;

// Decodes the file (by its extension, .png or .svg) and scales it to fit size by size, centred;
// false when it cannot be read or is not a picture of its kind.
bool DecodeIcon(const std::string& file, int size, IconPixels& out);

// Scales a straight-RGBA picture of width by height into size by size, keeping its proportions
// and centring it; the area each target pixel covers is averaged, weighted by its coverage.
IconPixels FitIcon(const std::uint8_t* rgba, int width, int height, int size);

}  // namespace icons
