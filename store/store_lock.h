// The lock every program that writes a store holds across its look for another program's change
// and its rename (LockFileDirectory), so that no save comes between the two.
#pragma once

#include "platform/win/types.h"

// How long a writer waits for another's save: the bar briefly, so that its loop never stalls
// (its save is tried again at the next tick); the tools, which have nothing else to do, longer.
constexpr UINT BarStoreLockWait = 200;
constexpr UINT ToolStoreLockWait = 10000;
void SetStoreLockWait(UINT milliseconds);

// Holds the lock of the store file at path (a DOS path) while it lives. A holder inside another
// shares the outer one's lock, or its failure to get it.
class StoreLock {
 public:
  explicit StoreLock(const char* path);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  // False when another program kept the lock past the wait.
  bool Held() const;
};
