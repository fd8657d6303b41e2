// The Setup dialog's rules: the type list, the warning point and what Cancel puts back.
#include <gtest/gtest.h>

#include <string>

#include "infobar/gauge_types.h"
#include "infobar/setup_rules.h"
#include "store/tables.h"
#include "tests/infobar/infobar_fixture.h"

namespace {

using infobartest::GaugeWindow;
using infobartest::InfoBarTest;

// What the Type list reads, and what a choice of an entry stores, is tried through the dialog
// itself (setup_dialog_test.cpp, TypeEntry).

struct TypeEntryCase {
  std::int16_t type;
  int entry;  // -1: no selection
};

TEST(TypeListTest, EntryOfAType) {
  // The codes outside the list sit right at its edges: 27 plus one would be entry 28, past the
  // end, and everything below GT_NONE has to give -1 as well.
  const TypeEntryCase cases[] = {{GT_NONE, 0}, {GT_GDI, 1}, {GT_MEMORY, 3}, {GT_DRIVE_Z, 27},
                                 {27, -1},     {300, -1},   {-5, -1},       {-2, -1}};
  for (const TypeEntryCase& c : cases) EXPECT_EQ(TypeListEntryOf(c.type), c.entry) << c.type;
}

struct SelectionCase {
  long selection;
  std::int16_t current;
  std::int16_t type;
};

// No selection keeps the type; -2 is never written.
TEST(TypeListTest, TypeOfASelection) {
  // Entry 28 is the first past the end, so the current 4 stays. The pair with 300 shows that a
  // current code the list itself does not hold also survives when nothing is selected.
  const SelectionCase cases[] = {{0, 5, GT_NONE}, {1, 5, GT_GDI}, {27, 5, GT_DRIVE_Z},
                                 {-1, 5, 5},      {-1, 300, 300}, {28, 4, 4}};
  for (const SelectionCase& c : cases) {
    EXPECT_EQ(TypeOfListEntry(c.selection, c.current), c.type) << c.selection;
  }
}

struct WarningCase {
  const char* name;
  std::string text;
  std::int16_t value;
};

// Values wrap modulo 65536 instead of being clamped: 40000 - 65536 = -25536, and -40000 + 65536 =
// 25536. The name of each case becomes part of a test name, so it must be unique and hold only
// letters, digits or underscores.
const WarningCase WarningCases[] = {
    {"Plain", "10", 10},
    {"BlanksAndTabsThenSign", " \t -5", -5},
    {"Plus", "+7", 7},
    {"StopsAtOtherCharacter", "12abc", 12},
    {"StopsAtInnerBlank", "1 2", 1},
    {"Letters", "abc", 0},
    {"SignAlone", "+", 0},
    {"MinusAlone", "-", 0},
    {"Empty", "", 0},
    {"TwoSigns", "+-5", 0},
    {"LargestAndSmallest", "32767", 32767},
    {"Smallest", "-32768", -32768},
    {"Above16BitsNegative", "-40000", 25536},
    {"Above16BitsPositive", "40000", -25536},
    {"WrapsToZero", "65536", 0},
    {"LeadingZeros", std::string(121, '0') + "40000", -25536},
    // 10^126 is a multiple of 65536, so 126 nines are -1 in 16 bits.
    {"HundredTwentySixNines", std::string(126, '9'), -1},
    {"HundredTwentySixNinesNegative", "-" + std::string(126, '9'), 1},
};

class WarningPointTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(WarningPointTest, LowSixteenBitsOfTheDecimalValue) {
  EXPECT_EQ(ParseWarningPoint(GetParam().text.c_str()), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, WarningPointTest, ::testing::ValuesIn(WarningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WarningUnitTest, PercentOrMb) {
  EXPECT_STREQ(WarningUnitText(1), "%");
  EXPECT_STREQ(WarningUnitText(0), "Mb");
}

// A type chosen for window "3", a switch to window "5" (which writes it live), colour and
// format clicked: Cancel puts those back and leaves everything else, the run-time fields of
// the InfoBar included, as it is.
TEST_F(InfoBarTest, CancelRestoresWhatTheDialogChangedLive) {
  UseTypes({GT_GDI, GT_USER, GT_MEMORY, 3, 4, GT_NONE});
  Settings.fBlue = 0;
  Settings.fPercent = 1;
  Settings.fSort = 1;
  Settings.nWarning = 10;
  SetupSnapshot snapshot;
  // Take has to come before the changes below, since Restore puts back the values held at this
  // moment.
  snapshot.Take();

  // Every slot gets a type other than its stored one, so a slot that Restore missed would show up
  // in the loop below.
  UseTypes({5, GT_NONE, GT_GDI, GT_GDI, GT_GDI, 26});
  Settings.fBlue = 1;
  Settings.fPercent = 0;
  // Changed after Take and expected to stay 33, which proves that Restore does not copy whole
  // slots back.
  Settings.Slots[2].nLast = 33;
  snapshot.Restore();

  const std::int16_t stored[GaugeCount] = {GT_GDI, GT_USER, GT_MEMORY, 3, 4, GT_NONE};
  for (int k = 0; k < GaugeCount; ++k) {
    EXPECT_EQ(Settings.Slots[FirstGaugeSlot + k].nType, stored[k]) << k;
    EXPECT_EQ(Settings.Slots[FirstGaugeSlot + k].hwnd, GaugeWindow(FirstGaugeSlot + k));
  }
  EXPECT_EQ(Settings.fBlue, 0);
  EXPECT_EQ(Settings.fPercent, 1);
  EXPECT_EQ(Settings.fSort, 1);
  EXPECT_EQ(Settings.nWarning, 10);
  EXPECT_EQ(Settings.Slots[2].nLast, 33);
}

}  // namespace
