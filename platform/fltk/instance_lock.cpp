#include "platform/fltk/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <FL/x.H>

#include "platform/fltk/display_key.h"

namespace {

// The runtime directory, or a private directory of the user's own under /tmp.
std::string LockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  std::string dir = "/tmp/kelvanto-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  struct stat info {};
  if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    return "";
  }
  return dir;
}

}  // namespace

bool AnotherInstanceRunning() {
  std::string dir = LockDirectory();
  if (dir.empty()) return false;
  // Keyed on the display as the open connection names it, not as DISPLAY happens to spell it.
  std::string name = fl_display != nullptr ? DisplayString(fl_display) : "";
  std::string path = dir + "/kvmain-" + DisplayLockKey(name) + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held = errno == EWOULDBLOCK;
    close(fd);
    return held;
  }
  // The descriptor stays open until the process ends: that is the lock.
  return false;
}
