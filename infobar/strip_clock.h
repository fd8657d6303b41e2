// The clock the strip reads: the run time's local time, unless another was put in its place.
#pragma once

#include <ctime>

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  // The current local time; false when it cannot be read.
  virtual bool Now(std::tm& now) = 0;
};

// The clock the strip reads from now on; null puts the run time's back.
void UseLocalClock(LocalClock* clock);
// The current local time from the chosen clock; false when it cannot be read.
bool ReadStripClock(std::tm& now);
