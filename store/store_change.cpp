#include "store/store_change.h"

#include "store/store_file.h"
#include "store/store_lock.h"
#include "store/store_watch.h"

StoreChange ChangeStore(const StoreEdit& edit) {
  char path[300];
  bool hasPath = GetStorePath(path, sizeof path);
  // Held from the look at the file to the rename. Without it (another program's save takes
  // long) the change is still made on what the file holds now, and its save is pending.
  StoreLock lock(hasPath ? path : "");
  bool tookUp = TakeUpChangedStore() != 0;
  if (!edit(tookUp)) return StoreChange::Refused;
  return SaveStore() != 0 ? StoreChange::Saved : StoreChange::Unsaved;
}

PendingSave RetryPendingSave() {
  char path[300];
  if (!StoreSavePending() || !GetStorePath(path, sizeof path)) return PendingSave::None;
  StoreLock lock(path);
  if (!lock.Held()) return PendingSave::StillPending;
  // Another program saved first: its store is taken up, and the change that waited is lost.
  if (TakeUpChangedStore() != 0) return PendingSave::TakenUpInstead;
  SaveStore();
  return PendingSave::Made;
}
