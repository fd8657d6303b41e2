#include "infobar/gauge_layout.h"

#include "infobar/gauge_types.h"
#include "store/tables.h"

GaugeTypes GaugeTypesOf(const SETTINGSREC& settings) {
  GaugeTypes types{};
  for (int k = 0; k < GaugeCount; ++k) types[k] = settings.Slots[FirstGaugeSlot + k].nType;
  return types;
}

int FirstGaugeInUse(const GaugeTypes& types) {
  for (int k = 0; k < GaugeCount; ++k) {
    if (types[k] != GT_NONE) return FirstGaugeSlot + k;
  }
  return -1;
}

int ResetGaugesInUse(GaugeSink& sink) {
  int count = 0;
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    GAUGESLOT& gauge = Settings.Slots[slot];
    if (gauge.nType == GT_NONE) continue;
    // Until it is sampled the gauge has no figure; a 0 would read as an empty resource.
    sink.Send(gauge.hwnd, GM_SETKNOWN, 0);
    GaugeShowsFigure[slot] = false;
    sink.Send(gauge.hwnd, GM_SETMAX, 100);
    sink.Send(gauge.hwnd, GM_SETFILL, 0);
    sink.Send(gauge.hwnd, GM_SETNUMBER, 0);
    gauge.nLast = 0;
    ++count;
  }
  return count;
}

GaugeBoxes PlanGaugeLayout(int screenWidth, const GaugeTypes& types, int firstLeft,
                           int firstHeight) {
  GaugeBoxes boxes{};
  int count = 0;
  for (std::int16_t type : types) {
    if (type != GT_NONE) ++count;
  }
  if (count == 0) return boxes;

  // Signed: on a narrow screen the unsigned 16-bit width of old wrapped to some 21000 pixels.
  int w = (screenWidth - 5 * count - firstLeft) / count;
  if (w < 0) w = 0;

  int x = firstLeft;
  for (int k = 0; k < GaugeCount; ++k) {
    if (types[k] == GT_NONE) continue;
    boxes[k] = GaugeBox{true, x, GaugeTop, w, firstHeight};
    x = x + w + 5;
  }
  return boxes;
}
