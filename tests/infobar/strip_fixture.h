// The bar with its real InfoBar strip on the window core: a scripted user, a store of the test's
// own in a program directory of its own, and figures the test sets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/scripted_user.h"
#include "tests/infobar/infobar_fixture.h"
#include "tests/shell/bar_fixture.h"

namespace infobartest {

class StripTest : public BarTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a store with these types in slots 2 to 7 (and the settings given), creates and
  // shows the bar and makes the strip as start-up does. The strip's timer is stopped (what it
  // was is kept in stripTimer_): the tests send the ticks themselves.
  void StartStrip(std::array<std::int16_t, 6> types, const StoreImage& image = StoreImage{});
  // The gauge window of slot 2..7.
  HWND Gauge(int slot) const;
  // A window's rectangle in the strip's coordinates.
  RECT InStrip(HWND window) const;
  // The drawing calls made for one window since the given count of calls.
  std::vector<wincore::PaintCall> PaintsOf(HWND window, std::size_t from = 0) const;
  void Tick() const;

  // The strip's own texts: the time of slot 0 and the date of slot 1.
  std::string SlotText(int slot) const;

  FakeResources resources_;
  FakeClock clock_;
  // The strip's timer as StartStrip found it: running, and due in how many milliseconds.
  struct {
    bool running = false;
    int dueInMs = -1;
  } stripTimer_;
};

}  // namespace infobartest
