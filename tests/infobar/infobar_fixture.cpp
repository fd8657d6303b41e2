/*
 * Puts the shared tables and strip values into a known state around each test, so nothing carries
 * over through these globals, and supplies the helpers for readable failures, clock times and
 * gauge types.
 */
#include "tests/infobar/infobar_fixture.h"

#include "infobar/gauge_types.h"
#include "infobar/infobar_values.h"
#include "store/tables.h"

namespace infobartest {

std::ostream& operator<<(std::ostream& out, const Sent& sent) {
  return out << "{window " << sent.gauge << ", message " << sent.message << ", " << sent.value
             << "}";
}

// std::tm counts years from 1900 and months from 0, so February 1995 is stored as 95 and 1. Fields
// not given, such as the weekday, stay zero.
std::tm LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

void InfoBarTest::SetUp() {
  // The reset comes first, as it would otherwise undo the slot values set below.
  ResetStoreTables();
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    Settings.Slots[slot].hwnd = GaugeWindow(slot);
    Settings.Slots[slot].nType = GT_NONE;
    GaugeShowsFigure[slot] = false;
  }
  LastMinute = -1;
  MemPercentDivisor = 0;
}

void InfoBarTest::TearDown() {
  ResetStoreTables();
  LastMinute = -1;
  MemPercentDivisor = 0;
}

// Takes at most six types; a shorter list leaves the later slots unchanged.
void InfoBarTest::UseTypes(std::initializer_list<std::int16_t> types) {
  int slot = FirstGaugeSlot;
  for (std::int16_t type : types) Settings.Slots[slot++].nType = type;
}

}  // namespace infobartest
