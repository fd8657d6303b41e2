// Where the gauges stand on the strip: step 1 of the layout (the reset of every gauge in use)
// and the placement of the gauges side by side as a pure computation.
#pragma once

#include <array>
#include <cstdint>

#include "infobar/gauge_sink.h"
#include "infobar/infobar_values.h"
#include "store/records.h"

// The top of every gauge in the strip's client coordinates, whatever the font.
constexpr int GaugeTop = 3;

// Index k stands for slot k + 2.
using GaugeTypes = std::array<std::int16_t, GaugeCount>;

struct GaugeBox {
  bool shown = false;  // false: hide the window
  int x = 0;           // in the strip's client coordinates; y is always GaugeTop
  int y = 0;
  int width = 0;
  int height = 0;
};
using GaugeBoxes = std::array<GaugeBox, GaugeCount>;

// The nType of slots 2 to 7.
GaugeTypes GaugeTypesOf(const SETTINGSREC& settings);
// Slot (2..7) of the first gauge whose type is not GT_NONE, or -1 when none is in use.
int FirstGaugeInUse(const GaugeTypes& types);

// Step 1: every gauge in use (slot order) loses its figure (GM_SETKNOWN 0) and gets GM_SETMAX
// 100, GM_SETFILL 0, GM_SETNUMBER 0 and nLast 0. Returns how many are in use.
int ResetGaugesInUse(GaugeSink& sink);

// Steps 2 to 5: with firstLeft and firstHeight the current left edge and height of the first
// gauge in use, the gauges in use stand side by side 5 pixels apart up to 5 pixels short of
// the screen's right edge; the others are hidden. The width never goes below 0, however
// narrow the screen.
GaugeBoxes PlanGaugeLayout(int screenWidth, const GaugeTypes& types, int firstLeft,
                           int firstHeight);
