#include "converter/converted_store.h"

#include "converter/old_settings.h"
#include "converter/store_path.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "store/store_file.h"
#include "store/tables.h"

namespace {

constexpr char TempFileName[] = "KELVANTO.$$$";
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

bool WriteBlock(HFILE file, const void* block, int bytes) {
  return _lwrite(file, block, UINT(bytes)) == UINT(bytes);
}

bool WriteTables(const char* path) {
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_CREATE | OF_READWRITE);
  if (file == HFILE_ERROR) return false;
  bool written =
      WriteBlock(file, MenuTable, MenuTableBytes) && WriteBlock(file, &Settings, SettingsBytes);
  for (int k = 0; written && k < EntryCount; ++k) {
    written = WriteBlock(file, ItemTable[k].get(), ItemBytes);
  }
  bool closed = _lclose(file) == 0;
  return written && closed;
}

}  // namespace

int WriteConvertedStore(const char* dir) {
  SetConvertedDefaults();

  char path[StorePathSize];
  char tempPath[StorePathSize];
  FormatFilePath(dir, StoreFileName, path, sizeof path);
  FormatFilePath(dir, TempFileName, tempPath, sizeof tempPath);

  if (!OldStoreReplaceable(path)) return 0;
  _unlink(tempPath);  // left behind by a run that was cut short
  if (!WriteTables(tempPath) || _rename(tempPath, path) != 0) {
    _unlink(tempPath);
    return 0;
  }
  return 1;
}
