// kv-svg-icons: draws SVG icons for kvmain in a process of its own, so that librsvg and what it
// needs are never mapped into the bar. Reads lines "SIZE PATH" on standard input and answers
// each on standard output with the side drawn (a 32-bit word in the machine's order; 0 when the
// file could not be drawn) and then side * side straight RGBA pixels. Ends at the end of input.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/icons/icon_decode.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::size_t blank = line.find(' ');
    icons::IconPixels pixels;
    std::uint32_t side = 0;
    if (blank != std::string::npos) {
      int size = std::atoi(line.substr(0, blank).c_str());
      if (icons::DecodeIcon(line.substr(blank + 1), size, pixels))
        side = std::uint32_t(pixels.size);
    }
    std::fwrite(&side, sizeof side, 1, stdout);
    if (side != 0) std::fwrite(pixels.rgba.data(), 1, pixels.rgba.size(), stdout);
    std::fflush(stdout);
  }
  return 0;
}
