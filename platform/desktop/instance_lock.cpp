#include "platform/desktop/instance_lock.h"

#include <string>

#include <FL/x.H>

#include "platform/desktop/display_key.h"

namespace {

// Keyed on the display as the open connection names it, not as DISPLAY happens to spell it.
std::string OpenDisplayKey() {
  return DisplayLockKey(fl_display != nullptr ? DisplayString(fl_display) : "");
}

}  // namespace

LockResult TakeDisplayLock() {
  return TakeInstanceLock(LockPlacesOfThisProcess(), OpenDisplayKey());
}

pid_t DisplayLockHolder() {
  return InstanceLockHolder(LockPlacesOfThisProcess(), OpenDisplayKey());
}
