// The strip's clock: the time and date texts of a local time, and the once-a-minute rule.
#pragma once

#include <cstdint>
#include <ctime>

extern const char* const MonthNames[12];

struct ClockTexts {
  char time[16];  // "%2d:%02d%c": " 9:05a", "12:30p"
  char date[40];  // "%s %i, %i": "Feb 17, 1995"
};

// Reads the current local time (a 64-bit time_t, the reentrant conversion). False when the
// time cannot be converted; `now` is then left as it was.
bool ReadLocalTime(std::tm& now);

enum class ClockTick { WriteClock, Sample };

// A tick writes the clock when the minute differs from the one last written (and records it in
// lastMinute), otherwise it samples the gauges. Only the minute is compared.
ClockTick DecideClockTick(int minute, std::int16_t& lastMinute);

// The texts of slot 1 (date) and slot 0 (time) for a local time.
void FormatClock(const std::tm& now, ClockTexts& texts);
