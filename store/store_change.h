// Every change of our own to the store passes here, so that none is made on tables older than
// the file: a store another program changed (a converter, an importer, a second bar) is taken up
// first, the change is then made on what it holds, and the store is saved.
#pragma once

#include <functional>

enum class StoreChange {
  Refused,  // the edit could not be made (its menu or item is gone); nothing was written
  Saved,    // the file holds the change
  Unsaved,  // the tables hold the change, the file does not (the save failed, or is pending)
};

// Makes the change on the tables as they are now. tookUp says that a changed store was taken
// up just before, so that what the change was chosen for is found again. False (the user told)
// when the change cannot be made.
using StoreEdit = std::function<bool(bool tookUp)>;

StoreChange ChangeStore(const StoreEdit& edit);

enum class PendingSave {
  None,            // no save was pending
  Made,            // the save was made (or failed, and was told)
  StillPending,    // another program still holds the lock
  TakenUpInstead,  // another program changed the store first: that store is taken up, and the
                   // change of the pending save is lost
};

// Makes a save that found the lock held (StoreSavePending) once the lock is free.
PendingSave RetryPendingSave();
