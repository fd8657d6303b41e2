// The strip on real windows: its creation, the tick, the layout of the gauge windows and the
// gauge control storing its words and painting its plan through the recording context.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "infobar/gauge_paint.h"
#include "infobar/gauge_types.h"
#include "infobar/gauge_wnd_proc.h"
#include "infobar/infobar_dlg_proc.h"
#include "infobar/infobar_values.h"
#include "infobar/window_sampling.h"
#include "platform/win/dialogs.h"
#include "platform/window/core.h"
#include "resources/resource_ids.h"
#include "shell/bar_placement.h"
#include "store/tables.h"
#include "tests/infobar/strip_fixture.h"
#include "values/program_values.h"

namespace {

using infobartest::StripTest;
constexpr std::int16_t N = GT_NONE;

TEST_F(StripTest, CreationRecordsTheStripConvertsTheGaugesAndWritesTheClock) {
  resources_.memory = MemoryFigures{2048, 4096, 4096};
  clock_.now = infobartest::LocalTime(1995, 2, 17, 9, 5);
  StartStrip({GT_GDI, GT_USER, N, N, N, N});

  EXPECT_TRUE(wincore::IsDialogWindow(hInfoBar));
  EXPECT_EQ(GetParent(hInfoBar), hMainWnd);
  // 16 dialog units of 2 pixels.
  EXPECT_EQ(InfoBarHeight, 32);
  for (int slot = 0; slot <= 7; ++slot) {
    EXPECT_EQ(Settings.Slots[slot].hwnd, GetDlgItem(hInfoBar, infobar_ids::IdTime + slot)) << slot;
    bool gauge =
        GetWindowLongPtr(Gauge(slot), GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(&GaugeWndProc);
    EXPECT_EQ(gauge, slot >= 2) << slot;
  }
  EXPECT_EQ(MemPercentDivisor, 251658u);
  // The creation wrote the clock and sampled nothing.
  EXPECT_EQ(SlotText(0), " 9:05a");
  EXPECT_EQ(SlotText(1), "Feb 17, 1995");
  EXPECT_EQ(LastMinute, 5);
  EXPECT_EQ(resources_.heapQueries, 0);
  // Shown or hidden afterwards by the start-up; its timer ticks once a second.
  EXPECT_FALSE(IsWindowVisible(hInfoBar));
  EXPECT_TRUE(stripTimer_.running);
  EXPECT_GT(stripTimer_.dueInMs, 500);
  EXPECT_LE(stripTimer_.dueInMs, 1001);
}

// The destroy message stops the strip's timer (the core would forget it with the window anyway,
// so the message is sent to the strip still standing).
TEST_F(StripTest, TheDestroyMessageStopsTheTimer) {
  WriteStore(StoreImage{});
  ASSERT_NE(CreateBar(), 0);
  HWND strip = MakeInfoBar(hMainWnd);
  ASSERT_NE(strip, 0);

  SendMessage(strip, WM_DESTROY, 0, 0);

  EXPECT_TRUE(IsWindow(strip));
  EXPECT_FALSE(KillTimer(strip, IDT_INFOBAR)) << "the strip's timer should be gone";
}

// Each tick writes the clock when the minute turned, and samples the gauges otherwise; a clock
// that cannot be read leaves the texts and samples.
struct TickCase {
  const char* name;
  std::tm now;
  bool readable;
  const char* time;  // the texts after the tick
  const char* date;
  int heapQueries;
};

const TickCase TickCases[] = {
    {"SameMinuteSamples", infobartest::LocalTime(1995, 2, 17, 9, 5), true, " 9:05a", "Feb 17, 1995",
     1},
    {"SameMinuteOfAnotherHourSamples", infobartest::LocalTime(1995, 2, 17, 14, 5), true, " 9:05a",
     "Feb 17, 1995", 1},
    {"NextMinuteWritesTheClock", infobartest::LocalTime(1995, 2, 17, 9, 6), true, " 9:06a",
     "Feb 17, 1995", 0},
    {"NewYearWritesTheDate", infobartest::LocalTime(2000, 1, 1, 0, 0), true, "12:00a",
     "Jan 1, 2000", 0},
    {"UnreadableClockSamples", infobartest::LocalTime(2000, 1, 1, 0, 0), false, " 9:05a",
     "Feb 17, 1995", 1},
};

void PrintTo(const TickCase& c, std::ostream* out) {
  *out << c.name;
}

class StripTicks : public StripTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(StripTicks, WriteTheClockOrSample) {
  const TickCase& c = GetParam();
  clock_.now = infobartest::LocalTime(1995, 2, 17, 9, 5);
  StartStrip({GT_GDI, N, N, N, N, N});
  ASSERT_EQ(resources_.heapQueries, 0);

  clock_.now = c.now;
  clock_.readable = c.readable;
  Tick();

  EXPECT_EQ(SlotText(0), c.time);
  EXPECT_EQ(SlotText(1), c.date);
  EXPECT_EQ(resources_.heapQueries, c.heapQueries);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripTicks, ::testing::ValuesIn(TickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripTest, TicksSampleShowTheBarAgainAndLeaveUnchangedFiguresUnpainted) {
  resources_.heaps = HeapFigures{45, 7, true, true};
  resources_.memory = MemoryFigures{2048, 4096, 4096};
  resources_.freeBytes = 12000000;
  resources_.disks[3] = DiskFigures{20000, 5000, 8, 512};
  StoreImage image;
  image.settings.fPercent = 0;
  // D: is not mapped: its gauge stays as the layout left it.
  StartStrip({GT_GDI, GT_USER, GT_MEMORY, GT_DRIVE_C, GT_DRIVE_C + 1, N}, image);
  ShowWindow(hInfoBar, SW_HIDE);
  ShowWindow(hMainWnd, SW_HIDE);

  // The clock stands still: the first tick samples.
  Tick();
  EXPECT_EQ(resources_.heapQueries, 1);
  EXPECT_TRUE(IsWindowVisible(hMainWnd));

  struct Shown {
    int slot;
    WORD fill;
    LONG number;
  };
  for (const Shown& s :
       {Shown{2, 45, 45}, Shown{3, 7, 7}, Shown{4, 47, 47}, Shown{5, 25, 20}, Shown{6, 0, 0}}) {
    EXPECT_EQ(GetWindowWord(Gauge(s.slot), 0), 100) << s.slot;
    EXPECT_EQ(GetWindowWord(Gauge(s.slot), 2), s.fill) << s.slot;
    EXPECT_EQ(GetWindowLong(Gauge(s.slot), 4), s.number) << s.slot;
  }

  // D: has no figure: its label alone over an empty fill, not the warning colour of a full
  // disk.
  EXPECT_EQ(GetWindowWord(Gauge(6), 8), 0);
  std::size_t before = user_.paintCalls.size();
  InvalidateRect(Gauge(6), nullptr, FALSE);
  UpdateWindow(Gauge(6));
  std::vector<wincore::PaintCall> drawn = PaintsOf(Gauge(6), before);
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[1].rect.right, drawn[1].rect.left);  // no solid part
  EXPECT_EQ(drawn[4].text, "D:");
  EXPECT_EQ(drawn[4].color, GaugeGreen);

  // Unchanged figures, and a drive whose Mb rose while its percentage stayed: nothing repaints.
  resources_.disks[3].availableClusters = 5190;
  std::size_t painted = user_.paintCalls.size();
  Tick();
  EXPECT_EQ(resources_.heapQueries, 2);
  EXPECT_EQ(user_.paintCalls.size(), painted);
  EXPECT_EQ(GetWindowLong(Gauge(5), 4), 20);
}

// Until the first sampling, a second after the start, no gauge has a figure: none reads as an
// exhausted resource in the warning colour, even with the warning point above every figure.
TEST_F(StripTest, FreshGaugesShowNoFigureUntilSampled) {
  resources_.heaps = HeapFigures{45, 7, true, true};
  StoreImage image;
  image.settings.nWarning = 100;
  std::size_t before = user_.paintCalls.size();
  StartStrip({GT_GDI, GT_USER, N, N, N, N}, image);

  for (int slot : {2, 3}) {
    EXPECT_EQ(GetWindowWord(Gauge(slot), 8), 0) << slot;
    std::vector<wincore::PaintCall> calls = PaintsOf(Gauge(slot), before);
    ASSERT_FALSE(calls.empty()) << slot;
    for (const wincore::PaintCall& call : calls) {
      if (call.what != "frame") {
        EXPECT_NE(call.color, GaugeWarning) << slot << " " << call.what;
      }
    }
  }
  EXPECT_EQ(PaintsOf(Gauge(3), before).back().text, "User");

  // The first sampling gives each its figure, in the warning colour where it is due.
  std::int16_t minute = LastMinute;
  Tick();
  if (LastMinute != minute) Tick();
  EXPECT_EQ(GetWindowWord(Gauge(2), 8), 1);
  std::vector<wincore::PaintCall> calls = PaintsOf(Gauge(2), before);
  EXPECT_EQ(calls.back().text, "GDI  45%");
  EXPECT_EQ(calls.back().color, GaugeWarning);
}

// A drive that never answers leaves the strip ticking: its gauge keeps its figure.
TEST_F(StripTest, DriveThatNeverAnswersKeepsItsFigure) {
  resources_.disks[3] = DiskFigures{20000, 5000, 8, 512};
  StartStrip({GT_DRIVE_C, N, N, N, N, N});
  std::int16_t minute = LastMinute;
  Tick();
  if (LastMinute != minute) Tick();
  EXPECT_EQ(GetWindowWord(Gauge(2), 2), 25);

  resources_.silent = {3};
  resources_.disks[3].availableClusters = 1000;
  std::size_t painted = user_.paintCalls.size();
  for (int k = 0; k < 3; ++k) Tick();
  EXPECT_EQ(user_.paintCalls.size(), painted);
  EXPECT_EQ(GetWindowWord(Gauge(2), 2), 25);
  EXPECT_EQ(GetWindowWord(Gauge(2), 8), 1);

  resources_.silent.clear();
  minute = LastMinute;
  Tick();
  if (LastMinute != minute) Tick();
  EXPECT_EQ(GetWindowWord(Gauge(2), 2), 5);
}

// The gauge windows laid out on an 800-pixel screen; the template puts slot 2 at 168.
struct LayoutCase {
  const char* name;
  std::array<std::int16_t, 6> types;
  int firstLeft;                      // the first gauge moved there before the layout; -1 not
  std::array<std::int16_t, 6> later;  // the types of the second layout
  struct Box {
    bool shown;
    int x, width;
  };
  std::array<Box, 6> boxes;
};

const LayoutCase LayoutCases[] = {
    {"ThreeFromTheFirstsPlace",
     {GT_GDI, GT_USER, GT_MEMORY, N, N, N},
     126,
     {GT_GDI, GT_USER, GT_MEMORY, N, N, N},
     {{{true, 126, 219}, {true, 350, 219}, {true, 574, 219}, {}, {}, {}}}},
    {"AllNone", {N, N, N, N, N, N}, -1, {N, N, N, N, N, N}, {}},
    // The next layout starts at slot 3's place: a gap stays where slot 2 was.
    {"GapWhereSlotTwoWas",
     {GT_GDI, GT_USER, GT_MEMORY, N, N, N},
     -1,
     {N, GT_USER, GT_MEMORY, N, N, N},
     {{{false, 0, 0}, {true, 378, 206}, {true, 589, 206}, {}, {}, {}}}},
    {"OneTakesTheWidth",
     {GT_DRIVE_C, N, N, N, N, N},
     -1,
     {GT_DRIVE_C, N, N, N, N, N},
     {{{true, 168, 627}, {}, {}, {}, {}, {}}}},
    {"NarrowScreenClampsAtZero",
     {0, 0, 0, 0, 0, 0},
     790,
     {0, 0, 0, 0, 0, 0},
     {{{true, 790, 0},
       {true, 795, 0},
       {true, 800, 0},
       {true, 805, 0},
       {true, 810, 0},
       {true, 815, 0}}}},
};

class GaugeLayoutOnWindows : public StripTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GaugeLayoutOnWindows, PlacesShowsAndHides) {
  const LayoutCase& c = GetParam();
  StartStrip(c.types);
  if (c.firstLeft >= 0) MoveWindow(Gauge(2), c.firstLeft, 4, 110, 24, TRUE);
  for (int k = 0; k < 6; ++k) Settings.Slots[2 + k].nType = c.later[k];
  LayoutGauges();

  for (int k = 0; k < 6; ++k) {
    HWND gauge = Gauge(2 + k);
    EXPECT_EQ(wincore::FindWindowRecord(gauge)->visible, c.boxes[k].shown) << "slot " << 2 + k;
    if (!c.boxes[k].shown) continue;
    RECT r = InStrip(gauge);
    EXPECT_EQ(r, (RECT{c.boxes[k].x, 3, c.boxes[k].x + c.boxes[k].width, 27})) << "slot " << 2 + k;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GaugeLayoutOnWindows, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The time and the date on the gauges' line, at the scripted font's size and at twice it.
class StripLine : public StripTest, public ::testing::WithParamInterface<int> {};

TEST_P(StripLine, TheTimeAndTheDateStandWithTheGauges) {
  user_.textHeight = GetParam();
  user_.charWidth = GetParam() / 2;
  StartStrip({GT_GDI, GT_USER, N, N, N, N});
  RECT gauge = InStrip(Gauge(2));
  for (int slot : {TimeSlot, DateSlot}) {
    RECT box = InStrip(Settings.Slots[slot].hwnd);
    EXPECT_EQ(box.top, gauge.top) << "slot " << slot;
    EXPECT_EQ(box.bottom, gauge.bottom) << "slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(FontHeights, StripLine, ::testing::Values(16, 32));

TEST_F(StripTest, GaugesMoveWithTheStripToTheBottom) {
  StartStrip({GT_GDI, GT_USER, N, N, N, N});
  ShowInfoBar();
  RECT before = InStrip(Gauge(3));
  Settings.fAtBottom = 1;
  PlaceBar();

  EXPECT_EQ(WindowRect(hInfoBar), (RECT{0, 480 - 32, 800, 480}));
  EXPECT_EQ(WindowRect(hMainWnd), (RECT{0, 480 - 32 - 20, 800, 480}));
  EXPECT_EQ(InStrip(Gauge(3)), before);
}

// One gauge 627 x 24 after the layout; the scripted font has 8-pixel cells 16 high.
struct PaintCase {
  const char* name;
  std::int16_t type;  // set after the layout
  WORD fPercent;
  std::int16_t nWarning;
  WORD fill;
  std::int32_t number;
  const char* text;
  COLORREF color;
};

const PaintCase PaintCases[] = {
    {"Heap", GT_GDI, 0, 10, 45, 45, "GDI  45%", GaugeGreen},
    {"AtTheWarningPoint", GT_GDI, 0, 45, 45, 45, "GDI  45%", GaugeWarning},
    {"FiveHundredGigabytesWhole", GT_DRIVE_C, 0, 0, 45, 500000, "C: 500000Mb", GaugeGreen},
    // Repainted after Setup set the slot to none, before the layout hid it.
    {"SlotJustSetToNone", GT_NONE, 0, 0, 45, 45, " 45Mb", GaugeGreen},
    {"StoredCodeOutOfRange", 300, 1, 0, 45, 45, " 45%", GaugeGreen},
};

class GaugeControlPaints : public StripTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(GaugeControlPaints, StoresTheWordsAndPaintsThePlanAtOnce) {
  const PaintCase& c = GetParam();
  StartStrip({GT_GDI, N, N, N, N, N});
  Settings.Slots[2].nType = c.type;
  Settings.fPercent = c.fPercent;
  Settings.nWarning = c.nWarning;
  HWND gauge = Gauge(2);
  std::size_t from = user_.paintCalls.size();

  WindowGaugeSink sink;
  sink.Send(gauge, GM_SETKNOWN, 1);
  sink.Send(gauge, GM_SETMAX, 100);
  sink.Send(gauge, GM_SETFILL, c.fill);
  sink.Send(gauge, GM_SETNUMBER, c.number);

  EXPECT_EQ(GetWindowWord(gauge, 0), 100);
  EXPECT_EQ(GetWindowWord(gauge, 2), c.fill);
  EXPECT_EQ(GetWindowLong(gauge, 4), c.number);
  EXPECT_EQ(GetWindowWord(gauge, 8), 1);
  std::vector<wincore::PaintCall> calls = PaintsOf(gauge, from);
  ASSERT_EQ(calls.size(), 4u * 5u);  // each message repainted: frame, and two opaque passes

  // The last paint: split = 626 * 45 / 100 + 1 = 282; the text centred on 0 .. 626.
  const std::vector<wincore::PaintCall> last(calls.end() - 5, calls.end());
  int width = 8 * int(std::string(c.text).size());
  int x = (626 - width) / 2, y = (23 - 16) / 2;
  const RECT solid{1, 1, 282, 23}, white{282, 1, 626, 23};
  EXPECT_EQ(last[0].what, "frame");
  EXPECT_EQ(last[0].rect, (RECT{0, 0, 627, 24}));
  EXPECT_EQ(last[0].color, RGB(0, 0, 0));
  EXPECT_EQ(last[1].what, "fill");
  EXPECT_EQ(last[1].rect, solid);
  EXPECT_EQ(last[1].color, c.color);
  EXPECT_EQ(last[2].what, "text");
  EXPECT_EQ(last[2].rect, solid);
  EXPECT_EQ(last[2].color, GaugeWhite);
  EXPECT_EQ(last[3].what, "fill");
  EXPECT_EQ(last[3].rect, white);
  EXPECT_EQ(last[3].color, GaugeWhite);
  EXPECT_EQ(last[4].what, "text");
  EXPECT_EQ(last[4].rect, white);
  EXPECT_EQ(last[4].color, c.color);
  for (int pass : {2, 4}) {
    EXPECT_EQ(last[pass].text, c.text);
    EXPECT_EQ(last[pass].x, x);
    EXPECT_EQ(last[pass].y, y);
  }

  // Frame and fills cover the gauge, every inner pixel exactly once: nothing is erased first.
  std::vector<int> times(627 * 24, 0);
  for (int k : {1, 3}) {
    for (int py = last[k].rect.top; py < last[k].rect.bottom; ++py) {
      for (int px = last[k].rect.left; px < last[k].rect.right; ++px) ++times[py * 627 + px];
    }
  }
  for (int py = 1; py < 23; ++py) {
    for (int px = 1; px < 626; ++px) ASSERT_EQ(times[py * 627 + px], 1) << px << ", " << py;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GaugeControlPaints, ::testing::ValuesIn(PaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
