// Current drive and directories. Selecting a drive or changing the current drive's directory
// also moves the process's working directory, so started programs inherit it. (Deleting and
// renaming files live with the other file calls.)
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/win/dos.h"

namespace {

void FollowWithProcess(int drive) {
  host::DosPath current{drive, host::CurrentDirOf(drive)};
  std::string hostDir = host::HostPathOf(current);
  if (::chdir(hostDir.c_str()) != 0 && ::chdir(host::DriveRoot(drive).c_str()) != 0) {
    // Neither is there: the process stays where it was.
  }
}

}  // namespace

int _getdrive() {
  return host::CurrentDrive();
}

int _chdrive(int drive) {
  if (!host::DriveExists(drive)) return -1;
  host::SetCurrentDrive(drive);
  FollowWithProcess(drive);
  return 0;
}

int _chdir(const char* path) {
  if (path == nullptr || path[0] == '\0') return -1;
  host::DosPath resolved;
  if (!host::ResolveDos(path, resolved)) return -1;
  std::string hostDir = host::HostPathOf(resolved);
  if (!host::IsHostDirectory(hostDir)) return -1;
  // Keep the directory under the name the host gives it, so that later lookups match exactly.
  std::string dos;
  if (host::HostToDos(hostDir, dos) && dos.size() >= 2 && dos[0] - 'A' + 1 == resolved.drive) {
    host::SetCurrentDirOf(resolved.drive, dos.substr(2));
  } else {
    host::SetCurrentDirOf(resolved.drive, resolved.dosDir);
  }
  if (resolved.drive == host::CurrentDrive()) FollowWithProcess(resolved.drive);
  return 0;
}

char* _getcwd(char* buffer, int size) {
  // A working directory without a DOS name has none to report: a name made up for it (the
  // drive's root) would send files elsewhere.
  if (int why = host::WorkingDirWithoutDosName(); why != 0) {
    errno = why;
    return nullptr;
  }
  int drive = host::CurrentDrive();
  std::string text = std::string(1, char('A' + drive - 1)) + ":" + host::CurrentDirOf(drive);
  if (buffer == nullptr || int(text.size()) + 1 > size) {
    errno = ERANGE;
    return nullptr;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}
