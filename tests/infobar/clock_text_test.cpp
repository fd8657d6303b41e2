// The clock's texts and its once-a-minute rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "infobar/clock_text.h"
#include "infobar/strip_clock.h"
#include "tests/infobar/infobar_fixture.h"

namespace {

using infobartest::LocalTime;

struct ClockCase {
  const char* name;
  std::tm now;
  const char* time;
  const char* date;
};

// Hours 0 and 12 both print as 12, told apart by a and p. An hour of one digit gets a blank in
// front, so 13:05 becomes " 1:05p" and each time is six characters wide. The last case lies beyond
// 2038, where a signed 32-bit count of seconds since 1970 ends.
const ClockCase ClockCases[] = {
    {"Midnight", LocalTime(2024, 3, 1, 0, 0), "12:00a", "Mar 1, 2024"},
    {"Noon", LocalTime(2024, 3, 1, 12, 0), "12:00p", "Mar 1, 2024"},
    {"OneInTheAfternoon", LocalTime(2024, 3, 1, 13, 5), " 1:05p", "Mar 1, 2024"},
    {"Morning", LocalTime(1995, 2, 17, 9, 5), " 9:05a", "Feb 17, 1995"},
    {"HalfPastNoon", LocalTime(1995, 2, 17, 12, 30), "12:30p", "Feb 17, 1995"},
    {"LastMinuteOfMorning", LocalTime(2000, 1, 1, 11, 59), "11:59a", "Jan 1, 2000"},
    {"LastMinuteOfDay", LocalTime(1999, 12, 31, 23, 59), "11:59p", "Dec 31, 1999"},
    {"AfterTheThirtyTwoBitEnd", LocalTime(2100, 7, 4, 1, 0), " 1:00a", "Jul 4, 2100"},
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, TimeAndDate) {
  const ClockCase& c = GetParam();
  ClockTexts texts;
  FormatClock(c.now, texts);
  EXPECT_STREQ(texts.time, c.time);
  EXPECT_STREQ(texts.date, c.date);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClockTextTest, ::testing::ValuesIn(ClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// lastMinute is what the strip remembers before the tick, and lastMinuteAfter what it must
// remember afterwards.
struct TickCase {
  const char* name;
  std::int16_t lastMinute;
  int minute;
  ClockTick action;
  std::int16_t lastMinuteAfter;
};

// No minute is -1, so that value makes the first tick write even at minute 0. The last case goes
// from 59 to 0: the rule asks whether the minute differs, not whether it is greater.
const TickCase TickCases[] = {
    {"FirstTickWrites", -1, 0, ClockTick::WriteClock, 0},
    {"SameMinuteSamples", 30, 30, ClockTick::Sample, 30},
    {"NextMinuteWrites", 30, 31, ClockTick::WriteClock, 31},
    {"NewHourWrites", 59, 0, ClockTick::WriteClock, 0},
};

class ClockTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(ClockTickTest, WritesOnlyWhenTheMinuteChanged) {
  const TickCase& c = GetParam();
  // DecideClockTick updates the minute it is given, so it works on a copy and the shared case
  // stays as it is.
  std::int16_t lastMinute = c.lastMinute;
  EXPECT_EQ(DecideClockTick(c.minute, lastMinute), c.action);
  EXPECT_EQ(lastMinute, c.lastMinuteAfter);
}

INSTANTIATE_TEST_SUITE_P(Ticks, ClockTickTest, ::testing::ValuesIn(TickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After a pause of whole hours the minute reads the same: the new hour waits for the next minute.
TEST(ClockTickTest, PauseOfWholeHoursComparesTheMinuteOnly) {
  std::int16_t lastMinute = -1;
  EXPECT_EQ(DecideClockTick(LocalTime(2024, 3, 1, 10, 30).tm_min, lastMinute),
            ClockTick::WriteClock);
  // More than a day has passed, but the minute is still 30, so the tick only samples; 12:31 then
  // writes.
  EXPECT_EQ(DecideClockTick(LocalTime(2024, 3, 2, 12, 30).tm_min, lastMinute), ClockTick::Sample);
  EXPECT_EQ(DecideClockTick(LocalTime(2024, 3, 2, 12, 31).tm_min, lastMinute),
            ClockTick::WriteClock);
}

TEST(ReadLocalTimeTest, GivesAConvertedLocalTime) {
  std::tm now{};
  ASSERT_TRUE(ReadLocalTime(now));
  // This reads the machine's real clock, so the test needs one set to 2024 or later.
  EXPECT_GE(now.tm_year + 1900, 2024);
  EXPECT_GE(now.tm_mon, 0);
  EXPECT_LE(now.tm_mon, 11);
  ClockTexts texts;
  FormatClock(now, texts);
  // tm_mon counts from 0, as the index into MonthNames does, and the date begins with the three
  // letters of the month.
  EXPECT_EQ(std::string(texts.date).substr(0, 3), MonthNames[now.tm_mon]);
}

// The strip reads a clock put in place, and the run time's again once it is taken out.
TEST(StripClockTest, ReadsTheChosenClockUntilItIsTakenOut) {
  infobartest::FakeClock clock;
  clock.now = LocalTime(1970, 1, 1, 0, 0);
  UseLocalClock(&clock);
  std::tm now{};
  ASSERT_TRUE(ReadStripClock(now));
  // tm_year counts from 1900, so 70 is 1970, a year the real clock would not give.
  EXPECT_EQ(now.tm_year, 70);
  // The strip holds a pointer to this object and no copy, so the change takes effect on the next
  // read.
  clock.readable = false;
  EXPECT_FALSE(ReadStripClock(now));

  // The fake clock lives only as long as this test, so it has to be taken out before the test
  // ends.
  UseLocalClock(nullptr);
  ASSERT_TRUE(ReadStripClock(now));
  EXPECT_GE(now.tm_year + 1900, 2024);
}

}  // namespace
