#include "infobar/gauge_paint.h"

#include <cstdio>
#include <cstring>

#include "infobar/gauge_text.h"
#include "infobar/infobar_values.h"
#include "store/tables.h"

const char* const GaugeLabels[27] = {
    "GDI ", "User ", "Mem ", "C: ", "D: ", "E: ", "F: ", "G: ", "H: ",
    "I: ",  "J: ",   "K: ",  "L: ", "M: ", "N: ", "O: ", "P: ", "Q: ",
    "R: ",  "S: ",   "T: ",  "U: ", "V: ", "W: ", "X: ", "Y: ", "Z: "};

GaugePaintPlan PlanGaugePaint(const GaugeState& gauge, const TextMeasure& measure) {
  GaugePaintPlan plan;
  const WORD W = static_cast<WORD>(gauge.width);
  const WORD H = static_cast<WORD>(gauge.height);

  // 1. Gauge colour.
  COLORREF color = gauge.fBlue == 1 ? GaugeBlue : GaugeGreen;

  // 2. Frame, and 3. the inner rectangle inside it.
  plan.frame = RECT{0, 0, W, H};
  const RECT inner{1, 1, W - 1, H - 1};

  // 4. Full scale and the fill limited to it.
  WORD max = gauge.nMax == 0 ? 1 : gauge.nMax;
  WORD fill = gauge.nFill > max ? max : gauge.nFill;

  // 5. Split point: the inner right edge scaled by fill / max, from the inner left edge.
  WORD split = static_cast<WORD>(std::uint32_t(WORD(W - 1)) * fill / max + 1);

  // 6. Unit, and 7. the text. A code outside the label table (a slot just set to none) paints
  // without a label rather than reading past the table. A gauge without a figure shows its
  // label alone over an empty fill.
  const WORD typeCode = static_cast<WORD>(gauge.type);
  const char* unit = typeCode < 3 || gauge.fPercent != 0 ? "%" : "Mb";
  const char* label = typeCode < 27 ? GaugeLabels[typeCode] : "";
  if (!gauge.known) split = inner.left;

  // 8. Measure it. A text wider than the span it is centred on gives up its blanks, then its
  // label, then its unit, then its number: never a part of the number.
  const int room = int(W) - 1;
  GaugeText fitted = FitGaugeText(label, gauge.known, gauge.nNumber, unit, room, measure.width);
  std::memcpy(plan.text, fitted.text, sizeof plan.text);
  plan.textLength = fitted.length;
  if (!fitted.isWhole) {
    std::memcpy(plan.wholeText, fitted.whole, sizeof plan.wholeText);
  }
  int textWidth =
      plan.textLength > 0 && measure.width ? measure.width(plan.text, plan.textLength) : 0;
  WORD w = static_cast<WORD>(textWidth);
  WORD h = static_cast<WORD>(measure.height);

  // 9. The solid and the white part.
  plan.solid.rect = RECT{inner.left, inner.top, split, inner.bottom};
  plan.white.rect = RECT{split, inner.top, inner.right, inner.bottom};

  // 10. Warning, on the limited fill; a gauge without a figure warns of nothing.
  if (gauge.known && static_cast<std::int16_t>(fill) <= gauge.nWarning) color = GaugeWarning;

  // 11. Origin: centred on 0 .. W - 1 by halving the unsigned 16-bit difference. One too tall
  // is centred all the same, cut at the top and bottom.
  int x = WORD(WORD(W - 1) - w) >> 1;
  int y = WORD(WORD(H - 1) - h) >> 1;
  if (measure.height > int(H) - 1) y = (int(H) - 1 - measure.height) / 2;

  // 12. First pass, and 13. the second, at the same origin.
  plan.solid.backColor = color;
  plan.solid.textColor = GaugeWhite;
  plan.solid.x = x;
  plan.solid.y = y;
  plan.white.backColor = GaugeWhite;
  plan.white.textColor = color;
  plan.white.x = x;
  plan.white.y = y;
  return plan;
}

int GaugeTypeOfWindow(HWND gauge) {
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    if (Settings.Slots[slot].hwnd == gauge) return Settings.Slots[slot].nType;
  }
  return 0;
}
