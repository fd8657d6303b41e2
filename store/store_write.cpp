/*
 * Writes the store to a new file beside the target and renames it over the target only after every
 * write and the close succeeded. The blocks go out as they lie in memory: menu table, settings,
 * then records.
 */
#include "store/store_write.h"

#include <cstring>

#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "store/tables.h"

namespace {

constexpr int PathSize = 300;

// The directory part of a DOS path, up to its last backslash or slash, or its drive's colon.
void DirectoryOf(const char* path, char* dir, int size) {
  // Length of the directory part with its separator: C:\KV\A.STP gives 6, a bare file name 0.
  int cut = 0;
  for (int k = 0; path[k] != '\0'; ++k) {
    if (path[k] == '\\' || path[k] == '/' || path[k] == ':') cut = k + 1;
  }
  if (cut >= size) cut = 0;
  std::memcpy(dir, path, size_t(cut));
  dir[cut] = '\0';
}

bool WriteBlock(HFILE file, const void* block, int bytes) {
  return _lwrite(file, block, UINT(bytes)) == UINT(bytes);
}

}  // namespace

int ReplaceStoreFile(const char* path, int records) {
  char dir[PathSize];
  DirectoryOf(path, dir, sizeof dir);
  char tempPath[PathSize];
  HFILE file = CreateUniqueFile(dir, tempPath, sizeof tempPath);
  if (file == HFILE_ERROR) return 0;

  bool written =
      WriteBlock(file, MenuTable, MenuTableBytes) && WriteBlock(file, &Settings, SettingsBytes);
  // The first `records` entries must hold records; the first failed write ends the loop.
  for (int k = 0; written && k < records; ++k) {
    written = WriteBlock(file, ItemTable[k].get(), ItemBytes);
  }
  // Closed even after a failed write, and before the rename or the unlink.
  bool closed = _lclose(file) == 0;
  if (!written || !closed || _rename(tempPath, path) != 0) {
    _unlink(tempPath);
    return 0;
  }
  return 1;
}
