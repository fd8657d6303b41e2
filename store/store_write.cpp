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
  // Through a symbolic link the file it names is replaced, beside itself.
  char target[PathSize];
  if (!ResolveFileLinks(path, target, sizeof target)) return 0;
  char dir[PathSize];
  DirectoryOf(target, dir, sizeof dir);
  char tempPath[PathSize];
  HFILE file = CreateUniqueFile(dir, tempPath, sizeof tempPath);
  if (file == HFILE_ERROR) return 0;

  bool written =
      WriteBlock(file, MenuTable, MenuTableBytes) && WriteBlock(file, &Settings, SettingsBytes);
  for (int k = 0; written && k < records; ++k) {
    written = WriteBlock(file, ItemTable[k].get(), ItemBytes);
  }
  // The old file's owner and mode go to the new one, and its bytes reach the disk before the
  // rename: a power cut then leaves the old store or the new one, never an empty file.
  written = written && TakeFileAccess(file, target) && CommitFile(file);
  bool closed = _lclose(file) == 0;
  if (!written || !closed || _rename(tempPath, target) != 0) {
    _unlink(tempPath);
    return 0;
  }
  CommitDirectory(dir);
  return 1;
}
