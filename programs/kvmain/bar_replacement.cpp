/*
 * Once the selection is claimed, this polls every 20 ms until the former owner's window is gone
 * and the lock file can be taken, or the wait runs out.
 */
#include "programs/kvmain/bar_replacement.h"

#include <FL/x.H>
#include <thread>

#include "platform/desktop/instance_lock.h"

namespace {

// An error on a window that is gone is passed over (it is not ours): the look fails.
bool WindowThere(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(fl_display, window, &attributes) != 0;
}

}  // namespace

LockResult ReplaceRunningBar(std::chrono::milliseconds wait, std::ostream& err) {
  // Read before the claim: afterwards the owner would be this process itself.
  Window old = DisplayBarOwner();
  if (!ClaimDisplayBar()) {
    err << "kvmain: the display's bar selection could not be taken over\n";
    return LockResult::HeldByAnother;
  }
  XSync(fl_display, False);
  auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (old == None || !WindowThere(old)) {
      LockResult lock = TakeDisplayLock();
      // Only a held lock is worth another try; any other result, a failure included, goes back at
      // once.
      if (lock != LockResult::HeldByAnother) return lock;
    }
    // Tested after the look, so even a wait of zero gets one try.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (old != None && WindowThere(old)) GiveDisplayBarBack(old);
  err << "kvmain: the running bar did not end within "
      << std::chrono::duration<double>(wait).count() << " s; it is left running\n";
  return LockResult::HeldByAnother;
}
