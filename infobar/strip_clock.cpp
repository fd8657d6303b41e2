/*
 * Sends each clock reading to the chosen LocalClock, which stays the caller's to keep alive.
 */
#include "infobar/strip_clock.h"

#include "infobar/clock_text.h"

namespace {

LocalClock* chosenClock = nullptr;

}  // namespace

void UseLocalClock(LocalClock* clock) {
  chosenClock = clock;
}

bool ReadStripClock(std::tm& now) {
  return chosenClock != nullptr ? chosenClock->Now(now) : ReadLocalTime(now);
}
