#include "infobar/infobar_dlg_proc.h"

#include "infobar/clock_text.h"
#include "infobar/gauge_layout.h"
#include "infobar/gauge_wnd_proc.h"
#include "infobar/infobar_values.h"
#include "infobar/strip_clock.h"
#include "infobar/window_sampling.h"
#include "platform/win/dialogs.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

void CreateStrip(HWND dialog) {
  // 1. The eight slots' windows.
  for (int i = 0; i <= LastGaugeSlot; ++i) {
    Settings.Slots[i].hwnd = GetDlgItem(dialog, FirstSlotControl + i);
  }
  // 2. The strip's outer height.
  RECT strip;
  GetWindowRect(dialog, &strip);
  InfoBarHeight = strip.bottom - strip.top;
  // 3. The screen width the gauges are laid out against.
  ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  // 4.
  hInfoBar = dialog;
  // 5. Slots 2 to 7 become gauges for good.
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    SetWindowLongPtr(Settings.Slots[slot].hwnd, GWL_WNDPROC,
                     reinterpret_cast<LONG_PTR>(&GaugeWndProc));
  }
  // The time and the date stand on the gauges' line: their template places them by dialog
  // units, which put them a pixel (at 96 dpi) to five (at 192) lower than the gauges.
  for (int slot : {TimeSlot, DateSlot}) {
    RECT box;
    GetWindowRect(Settings.Slots[slot].hwnd, &box);
    MoveWindow(Settings.Slots[slot].hwnd, box.left - strip.left, GaugeTop, box.right - box.left,
               box.bottom - box.top, TRUE);
  }
  // 6. to 10.
  LayoutGauges();
  SetMemPercentDivisor();
  SetTimer(dialog, IDT_INFOBAR, InfoBarTickMilliseconds, nullptr);
  LastMinute = -1;
  UpdateClock();
}

}  // namespace

BOOL InfoBarDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CreateStrip(dialog);
      return TRUE;
    case WM_TIMER:
      UpdateClock();
      return TRUE;
    case WM_DESTROY:
      KillTimer(hInfoBar, IDT_INFOBAR);
      return TRUE;
    default:
      return FALSE;
  }
}

void LayoutGauges() {
  WindowGaugeSink sink;
  int count = ResetGaugesInUse(sink);

  if (count == 0) {
    for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
      ShowWindow(Settings.Slots[slot].hwnd, SW_HIDE);
    }
    return;
  }

  // Where the first gauge in use stands now, in the strip's coordinates.
  GaugeTypes types = GaugeTypesOf(Settings);
  RECT first, strip;
  GetWindowRect(Settings.Slots[FirstGaugeInUse(types)].hwnd, &first);
  GetWindowRect(hInfoBar, &strip);
  GaugeBoxes boxes =
      PlanGaugeLayout(ScreenWidth, types, first.left - strip.left, first.bottom - first.top);

  for (int k = 0; k < GaugeCount; ++k) {
    HWND gauge = Settings.Slots[FirstGaugeSlot + k].hwnd;
    const GaugeBox& box = boxes[k];
    if (!box.shown) {
      ShowWindow(gauge, SW_HIDE);
      continue;
    }
    ShowWindow(gauge, SW_SHOW);
    MoveWindow(gauge, box.x, box.y, box.width, box.height, TRUE);
  }
}

void UpdateClock() {
  if (!IsWindowVisible(hMainWnd)) ShowWindow(hMainWnd, SW_SHOW);

  std::tm now{};
  if (!ReadStripClock(now) || DecideClockTick(now.tm_min, LastMinute) == ClockTick::Sample) {
    SampleResources();
    return;
  }
  ClockTexts texts;
  FormatClock(now, texts);
  SetWindowText(Settings.Slots[DateSlot].hwnd, texts.date);
  SetWindowText(Settings.Slots[TimeSlot].hwnd, texts.time);
}

HWND MakeInfoBar(HWND owner) {
  return CreateDialog(hInst, "DBAR", owner, InfoBarDlgProc);
}
