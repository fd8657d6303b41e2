// A gauge's text at every width down to nothing: the blanks go first, then the label, then the
// unit, and the number is drawn whole or not at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "infobar/gauge_text.h"

namespace {

// A proportional font: narrow blanks and colons, wide per cent signs.
int Width(const char* text, int count) {
  int width = 0;
  for (int k = 0; k < count; ++k) {
    char c = text[k];
    width += c == ' ' || c == ':' ? 3 : c == '%' ? 10 : c >= '0' && c <= '9' ? 7 : 8;
  }
  return width;
}

struct Step {
  int fromRoom;  // this text from this room up to the next step's
  const char* text;
};

struct TextCase {
  const char* name;
  const char* label;
  bool known;
  int number;
  const char* unit;
  const char* whole;
  std::vector<Step> steps;  // widest first
};

const TextCase TextCases[] = {
    {"DriveInMb",
     "C: ",
     true,
     77058,
     "Mb",
     "C: 77058Mb",
     {{65, "C: 77058Mb"}, {62, "C:77058Mb"}, {51, "77058Mb"}, {35, "77058"}, {-1, ""}}},
    {"PaddedPercent",
     "GDI ",
     true,
     5,
     "%",
     "GDI   5%",
     {{50, "GDI   5%"}, {41, "GDI5%"}, {17, "5%"}, {7, "5"}, {-1, ""}}},
    {"Negative",
     "Mem ",
     true,
     -5,
     "%",
     "Mem  -5%",
     {{55, "Mem  -5%"}, {49, "Mem-5%"}, {25, "-5%"}, {15, "-5"}, {-1, ""}}},
    {"LargeNumber",
     "Z: ",
     true,
     1000000,
     "Mb",
     "Z: 1000000Mb",
     {{79, "Z: 1000000Mb"}, {76, "Z:1000000Mb"}, {65, "1000000Mb"}, {49, "1000000"}, {-1, ""}}},
    {"NoLabel", "", true, 12, "Mb", " 12Mb", {{33, " 12Mb"}, {30, "12Mb"}, {14, "12"}, {-1, ""}}},
    {"WithoutFigure", "D: ", false, 0, "Mb", "D:", {{11, "D:"}, {-1, ""}}},
};

class GaugeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GaugeTextTest, EveryWidthDownToNothing) {
  const TextCase& c = GetParam();
  const std::string full = c.steps.front().text;
  for (int room = Width(full.c_str(), int(full.size())) + 4; room >= -1; --room) {
    const Step* expected = &c.steps.back();
    for (const Step& step : c.steps) {
      if (room >= step.fromRoom) {
        expected = &step;
        break;
      }
    }
    GaugeText fitted = FitGaugeText(c.label, c.known, c.number, c.unit, room, Width);
    SCOPED_TRACE("room " + std::to_string(room));
    EXPECT_EQ(std::string(fitted.text, fitted.length), expected->text);
    EXPECT_LE(Width(fitted.text, fitted.length), std::max(room, 0));
    // Blanks lost say nothing lost; any other part lost keeps the whole text for the tooltip.
    bool whole = expected == &c.steps[0] || (c.steps.size() > 2 && expected == &c.steps[1]);
    EXPECT_EQ(fitted.isWhole, whole);
    EXPECT_STREQ(fitted.whole, c.whole);
  }
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugeTextTest, ::testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the number and the room, the digits drawn are the number's own or none.
TEST(GaugeTextFigureTest, NeverAWrongFigure) {
  for (int number : {0, 7, 42, 99, 100, 999, 12345, 77058, -5, -1234, 2147483647}) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    for (int room = 120; room >= -1; --room) {
      GaugeText fitted = FitGaugeText("C: ", true, number, "Mb", room, Width);
      std::string figure;
      for (char ch : std::string(fitted.text, fitted.length)) {
        if ((ch >= '0' && ch <= '9') || ch == '-') figure += ch;
      }
      EXPECT_TRUE(figure.empty() || figure == digits)
          << number << " at " << room << ": " << fitted.text;
    }
  }
}

}  // namespace
