// The gauge's paint plan: frame, split, text, colours and the two clipped passes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "infobar/gauge_paint.h"
#include "infobar/gauge_types.h"
#include "store/tables.h"
#include "tests/infobar/infobar_fixture.h"

namespace {

// A font of fixed 6-pixel cells, 13 pixels high.
const TextMeasure FixedFont{[](const char*, int count) { return 6 * count; }, 13};

// A gauge of 80 by 20 pixels. The known flag keeps its default, under which the figure is shown;
// WithoutFigure clears it.
GaugeState Gauge(WORD nMax, WORD nFill, std::int32_t nNumber, int type, std::int16_t nWarning,
                 WORD fBlue = 0, WORD fPercent = 0) {
  GaugeState g;
  g.width = 80;
  g.height = 20;
  g.nMax = nMax;
  g.nFill = nFill;
  g.nNumber = nNumber;
  g.type = type;
  g.nWarning = nWarning;
  g.fBlue = fBlue;
  g.fPercent = fPercent;
  return g;
}

// The split is the x where the solid part ends and the white part begins, both inside a frame one
// pixel wide.
struct PaintCase {
  const char* name;
  GaugeState gauge;
  int split;
  COLORREF color;
  const char* text;
};

// The split is 80 * fill / max to the nearest pixel, with the fill limited to max, a max of 0
// taken as 1, and 1 as the least result: 45 of 100 gives 36, and 7 of 100 gives 5.6, so 6. The
// warning colour comes when the limited fill is at or below nWarning: a fill of 150 counts as 100,
// which is under 120. The text is the label, a blank, the number padded to three places and the
// unit.
const PaintCase PaintCases[] = {
    {"WorkedExample", Gauge(100, 45, 45, 0, 10), 36, GaugeGreen, "GDI  45%"},
    {"WorkedExampleAtWarning", Gauge(100, 10, 10, 0, 10), 8, GaugeWarning, "GDI  10%"},
    {"Blue", Gauge(100, 45, 45, 0, 10, 1), 36, GaugeBlue, "GDI  45%"},
    {"BlueOnlyForOne", Gauge(100, 45, 45, 0, 10, 2), 36, GaugeGreen, "GDI  45%"},
    {"MaxZeroCountsAsOne", Gauge(0, 1, 1, 1, 0), 80, GaugeGreen, "User   1%"},
    {"MaxZeroFillZero", Gauge(0, 0, 0, 1, -1), 1, GaugeGreen, "User   0%"},
    {"FillAboveMaxIsFullNumberUnlimited", Gauge(100, 150, 123, 2, 10), 80, GaugeGreen, "Mem 123%"},
    {"FullScale", Gauge(100, 100, 100, 2, 10), 80, GaugeGreen, "Mem 100%"},
    {"FillZero", Gauge(100, 0, 0, 3, -1), 1, GaugeGreen, "C:   0Mb"},
    {"WarningOnLimitedFill", Gauge(100, 150, 150, 0, 120), 80, GaugeWarning, "GDI 150%"},
    {"WarningZeroTurnsRedAtZero", Gauge(100, 0, 0, 0, 0), 1, GaugeWarning, "GDI   0%"},
    {"HeapAlwaysPercent", Gauge(100, 7, 7, 1, 0), 6, GaugeGreen, "User   7%"},
    {"MemoryAlwaysPercent", Gauge(100, 50, 50, 2, 0), 40, GaugeGreen, "Mem  50%"},
    {"DriveInMb", Gauge(100, 25, 123, 3, 0), 20, GaugeGreen, "C: 123Mb"},
    {"DriveInPercent", Gauge(100, 88, 88, 4, 0, 0, 1), 70, GaugeGreen, "D:  88%"},
    {"LastDrive", Gauge(100, 25, 1234, 26, 0), 20, GaugeGreen, "Z: 1234Mb"},
    {"LargeNumberWhole", Gauge(100, 50, 1000000, 3, 0), 40, GaugeGreen, "C: 1000000Mb"},
    {"NegativeNumber", Gauge(100, 50, -5, 2, 0), 40, GaugeGreen, "Mem  -5%"},
    // A slot just set to none, or a code a store brought: no label, the unit as for a drive.
    {"NoneHasNoLabel", Gauge(100, 50, 5, -1, 0), 40, GaugeGreen, "  5Mb"},
    {"CodeAboveTableHasNoLabel", Gauge(100, 50, 5, 27, 0, 0, 1), 40, GaugeGreen, "  5%"},
};

class GaugePaintTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(GaugePaintTest, Plan) {
  const PaintCase& c = GetParam();
  GaugePaintPlan plan = PlanGaugePaint(c.gauge, FixedFont);

  EXPECT_EQ(plan.frame, (RECT{0, 0, 80, 20}));
  EXPECT_STREQ(plan.text, c.text);
  EXPECT_EQ(plan.textLength, int(std::strlen(c.text)));
  EXPECT_EQ(plan.solid.rect, (RECT{1, 1, c.split, 19}));
  // At full scale this rectangle has its left edge at 80 and its right at 79, which is an empty
  // one.
  EXPECT_EQ(plan.white.rect, (RECT{c.split, 1, 79, 19}));
  EXPECT_EQ(plan.solid.backColor, c.color);
  EXPECT_EQ(plan.solid.textColor, GaugeWhite);
  EXPECT_EQ(plan.white.backColor, GaugeWhite);
  // The white part has the two colours swapped, so a letter cut by the split changes from white on
  // colour to colour on white.
  EXPECT_EQ(plan.white.textColor, c.color);
  // Centred on 0 .. W - 1 by halving.
  const int x = (79 - 6 * plan.textLength) / 2;
  // For "GDI  45%", 8 cells of 6 pixels make 48, and (79 - 48) / 2 = 15. Both passes draw the text
  // at the same place, or its halves would not meet at the split.
  EXPECT_EQ(plan.solid.x, x);
  EXPECT_EQ(plan.white.x, x);
  // The 13 pixels of the font in a height of 20: (19 - 13) / 2 = 3.
  EXPECT_EQ(plan.solid.y, 3);
  EXPECT_EQ(plan.white.y, 3);
}

// The two opaque passes paint every pixel inside the frame exactly once, whatever the split.
TEST_P(GaugePaintTest, PassesCoverTheInnerRectangleOnce) {
  const PaintCase& c = GetParam();
  GaugePaintPlan plan = PlanGaugePaint(c.gauge, FixedFont);
  const int W = c.gauge.width, H = c.gauge.height;
  // Counts how often each pixel is painted, so that both a gap and an overlap between the passes
  // show up.
  std::vector<int> painted(W * H, 0);
  for (const TextPass* pass : {&plan.solid, &plan.white}) {
    for (int y = pass->rect.top; y < pass->rect.bottom; ++y) {
      for (int x = pass->rect.left; x < pass->rect.right; ++x) ++painted[y * W + x];
    }
  }
  // The frame's own pixels are left out because at full scale the solid pass also covers the
  // frame's right column.
  for (int y = 1; y < H - 1; ++y) {
    for (int x = 1; x < W - 1; ++x) ASSERT_EQ(painted[y * W + x], 1) << x << "," << y;
  }
}

// The case names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Gauges, GaugePaintTest, ::testing::ValuesIn(PaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A gauge without a figure: its label alone, centred over an empty fill in the gauge colour,
// never the warning colour, whatever its words hold.
struct NoFigureCase {
  const char* name;
  GaugeState gauge;
  COLORREF color;
  const char* text;
};

// Works on a copy, so it can wrap a gauge in the tables below.
GaugeState WithoutFigure(GaugeState g) {
  g.known = false;
  return g;
}

// Each case holds words that would matter if there were a figure: a fill of 0 under a warning
// level of 100 would be red, and a fill of 60 would move the split to 48.
const NoFigureCase NoFigureCases[] = {
    {"FreshDrive", WithoutFigure(Gauge(100, 0, 0, 4, 10)), GaugeGreen, "D:"},
    {"WarningEverywhere", WithoutFigure(Gauge(100, 0, 0, 0, 100)), GaugeGreen, "GDI"},
    {"OldFillIgnored", WithoutFigure(Gauge(100, 60, 60, 2, 10, 1)), GaugeBlue, "Mem"},
    {"NoLabelNoText", WithoutFigure(Gauge(100, 0, 0, 27, 10)), GaugeGreen, ""},
};

class GaugeWithoutFigureTest : public ::testing::TestWithParam<NoFigureCase> {};

TEST_P(GaugeWithoutFigureTest, Plan) {
  const NoFigureCase& c = GetParam();
  GaugePaintPlan plan = PlanGaugePaint(c.gauge, FixedFont);

  EXPECT_EQ(plan.frame, (RECT{0, 0, 80, 20}));
  EXPECT_STREQ(plan.text, c.text);
  EXPECT_EQ(plan.textLength, int(std::strlen(c.text)));
  // Left and right are both 1, so the solid pass paints nothing and the white one covers the whole
  // inside.
  EXPECT_EQ(plan.solid.rect, (RECT{1, 1, 1, 19}));
  EXPECT_EQ(plan.white.rect, (RECT{1, 1, 79, 19}));
  EXPECT_EQ(plan.white.backColor, GaugeWhite);
  EXPECT_EQ(plan.white.textColor, c.color);
  EXPECT_EQ(plan.white.x, (79 - 6 * plan.textLength) / 2);
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugeWithoutFigureTest, ::testing::ValuesIn(NoFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text too wide for its gauge gives up its blanks, then its label, then its unit, then its
// number; one not drawn whole is kept whole for the tooltip. One too tall is centred and cut.
struct FitCase {
  const char* name;
  GaugeState gauge;
  int width;
  int height;
  const char* text;
  int x;
  int y;
  const char* wholeText;
};

// Changes a copy of a gauge that Gauge() made at 80 by 20.
GaugeState Sized(GaugeState g, int width, int height) {
  g.width = width;
  g.height = height;
  return g;
}

// The text may be at most width - 1 pixels wide. "C: 78938Mb" takes 60, so it fits a width of 61
// at x 0 but not one of 60. There it loses its blank, and the 54 pixels left start at (59 - 54) /
// 2 = 2. At 50 the label goes, at 40 the unit, and at 30 even the 30 pixels of digits exceed 29,
// so nothing is drawn. Losing only blanks leaves wholeText empty.
const FitCase FitCases[] = {
    {"Fits", Gauge(100, 25, 78938, 3, 0), 80, 20, "C: 78938Mb", 9, 3, ""},
    {"ExactlyTheSpan", Gauge(100, 25, 78938, 3, 0), 61, 20, "C: 78938Mb", 0, 3, ""},
    {"BlanksGiveWay", Gauge(100, 25, 78938, 3, 0), 60, 20, "C:78938Mb", 2, 3, ""},
    {"PaddingGivesWayToo", Gauge(100, 45, 45, 0, 0), 40, 20, "GDI45%", 1, 3, ""},
    {"MinusStays", Gauge(100, 50, -5, 2, 0), 40, 20, "Mem-5%", 1, 3, ""},
    {"LabelGivesWay", Gauge(100, 25, 78938, 3, 0), 50, 20, "78938Mb", 3, 3, "C: 78938Mb"},
    {"UnitGivesWay", Gauge(100, 25, 78938, 3, 0), 40, 20, "78938", 4, 3, "C: 78938Mb"},
    {"NumberWholeOrNotAtAll", Gauge(100, 25, 78938, 3, 0), 30, 20, "", 14, 3, "C: 78938Mb"},
    {"LabelWithoutFigureGoes", WithoutFigure(Gauge(100, 0, 0, 0, 0)), 10, 20, "", 4, 3, "GDI"},
    {"TooTallCentredAndCut", Gauge(100, 45, 45, 0, 0), 80, 10, "GDI  45%", 15, -2, ""},
};

class GaugeTextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(GaugeTextFitTest, Plan) {
  const FitCase& c = GetParam();
  GaugePaintPlan plan = PlanGaugePaint(Sized(c.gauge, c.width, c.height), FixedFont);

  EXPECT_STREQ(plan.text, c.text);
  EXPECT_EQ(plan.textLength, int(std::strlen(c.text)));
  EXPECT_STREQ(plan.wholeText, c.wholeText);
  // The height follows the same halving: 13 pixels in a height of 10 give (9 - 13) / 2 = -2, so
  // the text starts above the gauge.
  for (const TextPass* pass : {&plan.solid, &plan.white}) {
    EXPECT_EQ(pass->x, c.x);
    EXPECT_EQ(pass->y, c.y);
  }
  // The fill is untouched by the text's troubles.
  EXPECT_EQ(plan.white.rect, (RECT{plan.solid.rect.right, 1, c.width - 1, c.height - 1}));
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugeTextFitTest, ::testing::ValuesIn(FitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At full scale the solid part reaches the frame's right column and the white part is empty.
TEST(GaugePaintEdgeTest, FullScaleCoversTheFramesRightColumn) {
  GaugePaintPlan plan = PlanGaugePaint(Gauge(100, 100, 100, 0, 0), FixedFont);
  EXPECT_EQ(plan.solid.rect.right, 80);
  // The inside ends at 79 and the split is at 80, so the white rectangle's left edge lies one past
  // its right.
  EXPECT_EQ(plan.white.rect.left, plan.white.rect.right + 1);
}

using infobartest::GaugeWindow;
using infobartest::InfoBarTest;

TEST_F(InfoBarTest, GaugeFindsItsTypeByItsWindowAndAStrangerPaintsAsGdi) {
  // The first type belongs to slot 2, so window 4 has the third entry and window 6 the fifth.
  UseTypes({3, 2, GT_NONE, 1, 26, 0});
  EXPECT_EQ(GaugeTypeOfWindow(GaugeWindow(2)), 3);
  EXPECT_EQ(GaugeTypeOfWindow(GaugeWindow(4)), GT_NONE);
  EXPECT_EQ(GaugeTypeOfWindow(GaugeWindow(6)), 26);

  // No gauge has window 999, yet the type found for it must still give a label that can be
  // painted.
  GaugeState stranger = Gauge(100, 45, 45, GaugeTypeOfWindow(999), 10);
  EXPECT_STREQ(PlanGaugePaint(stranger, FixedFont).text, "GDI  45%");
}

}  // namespace
