/*
 * Reads the local time, decides whether a tick has a new minute to show, and formats the time and
 * date texts. The only state kept between ticks is the caller's lastMinute.
 */
#include "infobar/clock_text.h"

#include <cstdio>

const char* const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool ReadLocalTime(std::tm& now) {
  static_assert(sizeof(std::time_t) >= 8, "the clock needs a time_t that does not end in 2038");
  std::time_t seconds = std::time(nullptr);
  std::tm converted{};
  if (localtime_r(&seconds, &converted) == nullptr) return false;
  now = converted;
  return true;
}

// A lastMinute outside 0 to 59 makes the next tick write the clock.
ClockTick DecideClockTick(int minute, std::int16_t& lastMinute) {
  if (minute == lastMinute) return ClockTick::Sample;
  lastMinute = static_cast<std::int16_t>(minute);
  return ClockTick::WriteClock;
}

void FormatClock(const std::tm& now, ClockTexts& texts) {
  // Hour and letter of the 12-hour clock.
  int hour = now.tm_hour;
  // Midnight and noon both read 12: 0:05 gives "12:05a", 12:30 "12:30p" and 13:07 " 1:07p".
  char letter = 'a';
  if (hour == 12) {
    letter = 'p';
  } else if (hour == 0) {
    hour = 12;
  } else if (hour > 12) {
    hour -= 12;
    letter = 'p';
  }

  // A tm that did not come from the conversion may hold any month; it names none then.
  const char* month = now.tm_mon >= 0 && now.tm_mon < 12 ? MonthNames[now.tm_mon] : "";
  // tm_year counts from 1900; adding in long long keeps a huge year from overflowing int in the
  // sum.
  std::snprintf(texts.date, sizeof texts.date, "%s %i, %i", month, now.tm_mday,
                static_cast<int>(1900LL + now.tm_year));
  std::snprintf(texts.time, sizeof texts.time, "%2d:%02d%c", hour, now.tm_min, letter);
}
