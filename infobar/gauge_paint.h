// What a gauge paints, computed apart from drawing: a black frame and one centred text drawn
// twice, opaque and clipped, once over the solid part and once over the white part. A gauge
// without a figure draws its label alone over an empty fill, never in the warning colour. A
// text too wide for the gauge loses parts as gauge_text.h says; one not drawn whole is kept
// whole beside it, for the pointer resting on the gauge.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win/gdi.h"

extern const char* const GaugeLabels[27];

constexpr COLORREF GaugeGreen = RGB(0, 128, 0);
constexpr COLORREF GaugeBlue = RGB(0, 0, 128);
constexpr COLORREF GaugeWarning = RGB(128, 0, 0);
constexpr COLORREF GaugeWhite = RGB(255, 255, 255);

// What the gauge reads when it paints: its client size, its three words and the settings.
struct GaugeState {
  int width = 0;
  int height = 0;
  WORD nMax = 100;
  WORD nFill = 0;
  std::int32_t nNumber = 0;
  int type = 0;  // the slot's nType; a code outside 0..26 has no label
  WORD fBlue = 0;
  WORD fPercent = 0;
  std::int16_t nWarning = 0;
  bool known = true;  // false: no figure to show
};

// Measures a text in the drawing font: its width, and the font's height.
struct TextMeasure {
  std::function<int(const char* text, int count)> width;
  int height = 0;
};

// One ExtTextOut with ETO_OPAQUE | ETO_CLIPPED: fills rect with the background and draws the
// plan's text at x, y (the cell's top-left) inside it.
struct TextPass {
  RECT rect{};
  COLORREF textColor = 0;
  COLORREF backColor = 0;
  int x = 0;
  int y = 0;
};

struct GaugePaintPlan {
  RECT frame{};  // outlined with the stock black brush
  char text[32] = {};
  int textLength = 0;
  char wholeText[32] = {};  // the text in full when text is not all of it; empty otherwise
  TextPass solid;           // white text on the gauge colour
  TextPass white;           // gauge colour on white
};

GaugePaintPlan PlanGaugePaint(const GaugeState& gauge, const TextMeasure& measure);

// The type code a gauge window paints with: the nType of the slot among 2 to 7 whose hwnd it
// is, or 0 when it is none of them.
int GaugeTypeOfWindow(HWND gauge);
