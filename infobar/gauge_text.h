// A gauge's text as it fits the room it has. Short of room it gives up its blanks, then its
// label, then its unit; its number is shown whole or not at all, so a figure is never cut into
// another one.
#pragma once

#include <cstdint>
#include <functional>

struct GaugeText {
  char text[32] = {};  // what is drawn
  int length = 0;
  char whole[32] = {};  // everything the gauge has to say, for a text not drawn whole
  int wholeLength = 0;
  bool isWhole = true;  // label, number and unit all drawn
};

// label: the gauge's label with its blank ("C: "); unit: "%" or "Mb"; known: false when the
// gauge has no figure and shows its label alone. width measures a text in the drawing font;
// room is the widest text that fits.
GaugeText FitGaugeText(const char* label, bool known, std::int32_t number, const char* unit,
                       int room, const std::function<int(const char* text, int count)>& width);
