#include "converter/converted_store.h"

#include "converter/old_settings.h"
#include "converter/store_path.h"
#include "platform/win/kernel.h"
#include "store/store_file.h"
#include "store/store_lock.h"
#include "store/store_write.h"
#include "store/tables.h"

namespace {

constexpr WORD FileNotFound = 2;

// The settings of a new store. fOnTop, fAtBottom, the startup list and its show words keep
// what the old file gave them.
void SetConvertedDefaults() {
  SetNewStoreSettings();
  Settings.nItems = std::int16_t(EntryCount);
}

// A read-only store, or a directory of that name, must not be replaced behind the user's back.
bool OldStoreReplaceable(const char* path) {
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READWRITE);
  if (file == HFILE_ERROR) return info.nErrCode == FileNotFound;
  return _lclose(file) == 0;
}

}  // namespace

int WriteConvertedStore(const char* dir) {
  SetConvertedDefaults();

  char path[StorePathSize];
  FormatFilePath(dir, StoreFileName, path, sizeof path);

  // Another program's save does not come between the look at the old store and the rename.
  StoreLock lock(path);
  if (!lock.Held() || !OldStoreReplaceable(path)) return 0;
  return ReplaceStoreFile(path, EntryCount);
}
