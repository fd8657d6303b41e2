#include "store/store_lock.h"

#include "platform/win/kernel.h"

namespace {

UINT lockWait = BarStoreLockWait;
int depth = 0;
HFILE lockHandle = HFILE_ERROR;

}  // namespace

void SetStoreLockWait(UINT milliseconds) {
  lockWait = milliseconds;
}

StoreLock::StoreLock(const char* path) {
  if (depth++ > 0) return;
  // The lock of the directory the file lies in, after its links: where its rename happens.
  char target[300];
  lockHandle =
      LockFileDirectory(ResolveFileLinks(path, target, sizeof target) ? target : path, lockWait);
}

StoreLock::~StoreLock() {
  if (--depth > 0) return;
  if (lockHandle != HFILE_ERROR) _lclose(lockHandle);
  lockHandle = HFILE_ERROR;
}

bool StoreLock::Held() const {
  return lockHandle != HFILE_ERROR;
}
