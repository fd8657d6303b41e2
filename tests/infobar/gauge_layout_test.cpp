// The gauges side by side on the strip, and the reset that starts every layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "infobar/gauge_layout.h"
#include "infobar/gauge_types.h"
#include "store/tables.h"
#include "tests/infobar/infobar_fixture.h"

namespace {

using infobartest::GaugeWindow;
using infobartest::InfoBarTest;
using infobartest::RecordingSink;
using infobartest::Sent;

constexpr std::int16_t N = GT_NONE;
constexpr int Hidden = -1;

struct LayoutCase {
  const char* name;
  int screenWidth;
  GaugeTypes types;
  int firstLeft;  // current left edge of the first gauge in use
  int firstSlot;
  int width;
  int x[GaugeCount];  // Hidden for a hidden slot
};

const LayoutCase LayoutCases[] = {
    {"ThreeGaugesFrom126",
     800,
     {0, 1, 2, N, N, N},
     126,
     2,
     219,
     {126, 350, 574, Hidden, Hidden, Hidden}},
    {"AllNone",
     800,
     {N, N, N, N, N, N},
     0,
     -1,
     0,
     {Hidden, Hidden, Hidden, Hidden, Hidden, Hidden}},
    // Slot 2 set to none: the layout starts at slot 3's current place and slot 2 leaves a gap.
    {"GapWhereSlot2Was",
     800,
     {N, 0, 1, 2, N, N},
     213,
     3,
     190,
     {Hidden, 213, 408, 603, Hidden, Hidden}},
    {"NoneBetweenCloseUp",
     800,
     {0, N, 3, N, N, 4},
     126,
     2,
     219,
     {126, Hidden, 350, Hidden, Hidden, 574}},
    // One gauge reaches to 5 pixels short of the right edge.
    {"OneGaugeTakesTheWidth",
     800,
     {N, N, N, N, 3, N},
     126,
     6,
     669,
     {Hidden, Hidden, Hidden, Hidden, 126, Hidden}},
    {"SixGauges", 800, {0, 1, 2, 3, 4, 5}, 126, 2, 107, {126, 238, 350, 462, 574, 686}},
    // Narrower than the gauges' start: width 0 (the unsigned width of old was 21831).
    {"NarrowScreen", 100, {0, 1, 2, N, N, N}, 126, 2, 0, {126, 131, 136, Hidden, Hidden, Hidden}},
    // Codes a store may bring are not GT_NONE and keep their place.
    {"OutOfRangeCodesAreInUse",
     800,
     {27, 300, -5, N, N, N},
     126,
     2,
     219,
     {126, 350, 574, Hidden, Hidden, Hidden}},
};

class GaugeLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GaugeLayoutTest, PlacesGaugesInUse) {
  const LayoutCase& c = GetParam();
  constexpr int height = 17;
  EXPECT_EQ(FirstGaugeInUse(c.types), c.firstSlot);
  GaugeBoxes boxes = PlanGaugeLayout(c.screenWidth, c.types, c.firstLeft, height);
  for (int k = 0; k < GaugeCount; ++k) {
    SCOPED_TRACE("slot " + std::to_string(FirstGaugeSlot + k));
    if (c.x[k] == Hidden) {
      EXPECT_FALSE(boxes[k].shown);
      continue;
    }
    EXPECT_TRUE(boxes[k].shown);
    EXPECT_EQ(boxes[k].x, c.x[k]);
    EXPECT_EQ(boxes[k].y, 3);
    EXPECT_EQ(boxes[k].width, c.width);
    EXPECT_EQ(boxes[k].height, height);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GaugeLayoutTest, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoBarTest, ResetSendsFullScaleAndZerosToGaugesInUseOnly) {
  UseTypes({0, N, 3, N, N, 2});
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    Settings.Slots[slot].nLast = 7;
    GaugeShowsFigure[slot] = true;
  }
  RecordingSink sink;

  EXPECT_EQ(ResetGaugesInUse(sink), 3);

  // Each gauge in use has no figure until it is sampled.
  std::vector<Sent> expected;
  for (int slot : {2, 4, 7}) {
    expected.push_back({GaugeWindow(slot), GM_SETKNOWN, 0});
    expected.push_back({GaugeWindow(slot), GM_SETMAX, 100});
    expected.push_back({GaugeWindow(slot), GM_SETFILL, 0});
    expected.push_back({GaugeWindow(slot), GM_SETNUMBER, 0});
  }
  EXPECT_EQ(sink.sent, expected);
  const WORD nLast[GaugeCount] = {0, 7, 0, 7, 7, 0};
  const bool shows[GaugeCount] = {false, true, false, true, true, false};
  for (int k = 0; k < GaugeCount; ++k) {
    EXPECT_EQ(Settings.Slots[2 + k].nLast, nLast[k]) << k;
    EXPECT_EQ(GaugeShowsFigure[2 + k], shows[k]) << k;
  }
}

}  // namespace
