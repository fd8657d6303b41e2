/*
 * Runs the strip on figures and a clock the test sets, with the store written before the bar is
 * created and the strip made last. The helpers then read window handles from Settings, so they
 * need a started strip.
 */
#include "tests/infobar/strip_fixture.h"

#include "infobar/infobar_dlg_proc.h"
#include "infobar/infobar_values.h"
#include "infobar/strip_clock.h"
#include "infobar/window_sampling.h"
#include "platform/window/core.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace infobartest {

void StripTest::SetUp() {
  user_.screenWidth = 800;
  BarTest::SetUp();
  // No minute equals -1, so creating the strip writes the clock.
  LastMinute = -1;
  MemPercentDivisor = 0;
  UseResourceProvider(&resources_);
  UseLocalClock(&clock_);
}

void StripTest::TearDown() {
  // The providers point at members of this fixture and must be detached before it dies.
  UseResourceProvider(nullptr);
  UseLocalClock(nullptr);
  BarTest::TearDown();
  LastMinute = -1;
  MemPercentDivisor = 0;
}

void StripTest::StartStrip(std::array<std::int16_t, 6> types, const StoreImage& image) {
  StoreImage store = image;
  // Overrides the image's own types: types[0] goes to slot 2, types[5] to slot 7.
  for (int k = 0; k < 6; ++k) store.settings.Slots[2 + k].nType = types[k];
  WriteStore(store);
  ASSERT_NE(CreateBar(), 0);
  ShowWindow(hMainWnd, SW_SHOW);
  MakeInfoBar(hMainWnd);
  ASSERT_NE(hInfoBar, 0);
  // The bar has no timer of its own: the next one due is the strip's.
  stripTimer_.dueInMs = wincore::MillisecondsToNextTimer();
  // KillTimer succeeds only for an existing timer; the due time must be read before this removes
  // it.
  stripTimer_.running = KillTimer(hInfoBar, IDT_INFOBAR) != FALSE;
}

HWND StripTest::Gauge(int slot) const {
  return Settings.Slots[slot].hwnd;
}

RECT StripTest::InStrip(HWND window) const {
  RECT strip = WindowRect(hInfoBar);
  RECT r = WindowRect(window);
  // With the strip's top at 448, a gauge at 451 gives 3.
  return RECT{r.left - strip.left, r.top - strip.top, r.right - strip.left, r.bottom - strip.top};
}

std::vector<wincore::PaintCall> StripTest::PaintsOf(HWND window, std::size_t from) const {
  std::vector<wincore::PaintCall> calls;
  for (std::size_t k = from; k < user_.paintCalls.size(); ++k) {
    if (user_.paintCalls[k].window == window) calls.push_back(user_.paintCalls[k]);
  }
  return calls;
}

std::string StripTest::SlotText(int slot) const {
  char text[64];
  GetWindowText(Settings.Slots[slot].hwnd, text, sizeof text);
  return text;
}

void StripTest::Tick() const {
  // SendMessage returns after the tick is handled, so results can be checked at once.
  SendMessage(hInfoBar, WM_TIMER, WPARAM(IDT_INFOBAR), 0);
}

}  // namespace infobartest
