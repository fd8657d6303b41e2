#include "infobar/gauge_wnd_proc.h"

#include <cstring>

#include "infobar/gauge_paint.h"
#include "infobar/gauge_types.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "store/tables.h"

namespace {

// The message codes are spaced like the bytes: 1328 - 1324 puts the number at byte 4, and 1332 -
// 1324 the known flag at byte 8, so renumbering a message moves its storage.
constexpr int NumberOffset = GM_SETNUMBER - GM_SETMAX;
constexpr int KnownOffset = GM_SETKNOWN - GM_SETMAX;

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);

  GaugeState gauge;
  gauge.width = client.right - client.left;
  gauge.height = client.bottom - client.top;
  gauge.nMax = GetWindowWord(window, GM_SETMAX - GM_SETMAX);
  gauge.nFill = GetWindowWord(window, GM_SETFILL - GM_SETMAX);
  gauge.nNumber = GetWindowLong(window, NumberOffset);
  gauge.type = GaugeTypeOfWindow(window);
  gauge.fBlue = Settings.fBlue;
  gauge.fPercent = Settings.fPercent;
  gauge.nWarning = Settings.nWarning;
  gauge.known = GetWindowWord(window, KnownOffset) != 0;

  // No font is selected: the text uses the context's own.
  TextMeasure measure;
  measure.width = [dc](const char* text, int count) {
    return int(LOWORD(GetTextExtent(dc, text, count)));
  };
  measure.height = HIWORD(GetTextExtent(dc, "", 0));
  GaugePaintPlan plan = PlanGaugePaint(gauge, measure);

  FrameRect(dc, &plan.frame, GetStockObject(BLACK_BRUSH));
  for (const TextPass* pass : {&plan.solid, &plan.white}) {
    SetBkColor(dc, pass->backColor);
    SetTextColor(dc, pass->textColor);
    ExtTextOut(dc, pass->x, pass->y, ETO_OPAQUE | ETO_CLIPPED, &pass->rect, plan.text,
               UINT(plan.textLength), nullptr);
  }
  EndPaint(window, &paint);

  // The window's text is its tooltip: the text in full, while the gauge cannot draw all of it.
  char shown[sizeof plan.wholeText] = {};
  GetWindowText(window, shown, int(sizeof shown));
  if (std::strcmp(shown, plan.wholeText) != 0) SetWindowText(window, plan.wholeText);
}

}  // namespace

LRESULT GaugeWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetWindowWord(window, GM_SETMAX - GM_SETMAX, 100);
      SetWindowWord(window, GM_SETFILL - GM_SETMAX, 0);
      return 0;

    case WM_PAINT:
      Paint(window);
      return 0;

    case GM_SETMAX:
    case GM_SETFILL:
    case GM_SETNUMBER:
    case GM_SETKNOWN:
      // The word parameter holds 16 bits; the number comes whole in lParam.
      if (message == GM_SETNUMBER) {
        SetWindowLong(window, NumberOffset, LONG(lParam));
      } else {
        SetWindowWord(window, int(message - GM_SETMAX), WORD(wParam));
      }
      // No erase: the paint covers every pixel itself, so the gauge does not flicker.
      InvalidateRect(window, nullptr, FALSE);
      // Has WM_PAINT handled before the sender continues, so values sent one after another are
      // painted one by one.
      UpdateWindow(window);
      return 0;

    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
