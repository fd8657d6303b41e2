#include "store/store_change.h"

#include "store/store_file.h"
#include "store/store_watch.h"

StoreChange ChangeStore(const StoreEdit& edit) {
  bool tookUp = TakeUpChangedStore() != 0;
  if (!edit(tookUp)) return StoreChange::Refused;
  return SaveStore() != 0 ? StoreChange::Saved : StoreChange::Unsaved;
}
