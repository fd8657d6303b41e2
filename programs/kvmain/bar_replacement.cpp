#include "programs/kvmain/bar_replacement.h"

#include <signal.h>
#include <unistd.h>

#include <thread>

#include "platform/desktop/instance_lock.h"

LockResult ReplaceRunningBar(std::chrono::milliseconds wait, std::ostream& err) {
  pid_t holder = DisplayLockHolder();
  if (holder <= 1 || holder == getpid()) {
    err << "kvmain: the running bar cannot be replaced: its lock names no process\n";
    return LockResult::HeldByAnother;
  }
  // A process that has just ended is no error: its lock is about to be free.
  kill(holder, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    LockResult lock = TakeDisplayLock();
    if (lock != LockResult::HeldByAnother) return lock;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  err << "kvmain: the running bar (process " << holder << ") did not end within "
      << std::chrono::duration<double>(wait).count() << " s; it is left running\n";
  return LockResult::HeldByAnother;
}
