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

// Keyed on the display as the open connection names it, not as DISPLAY happens to spell it.
std::string LockPath() {
  std::string dir = LockDirectory();
  if (dir.empty()) return "";
  std::string name = fl_display != nullptr ? DisplayString(fl_display) : "";
  return dir + "/kvmain-" + DisplayLockKey(name) + ".lock";
}

enum class LockTry { Taken, Held, Unavailable };

LockTry TryLock() {
  std::string path = LockPath();
  if (path.empty()) return LockTry::Unavailable;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return LockTry::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? LockTry::Held : LockTry::Unavailable;
  }
  // The descriptor stays open until the process ends: that is the lock. Its text names this
  // process, so that a bar started with --replace knows whom to ask to end.
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
  }
  return LockTry::Taken;
}

}  // namespace

bool AnotherInstanceRunning() {
  return TryLock() == LockTry::Held;
}

bool TakeInstanceLock() {
  return TryLock() != LockTry::Held;
}

long InstanceLockHolder() {
  std::string path = LockPath();
  if (path.empty()) return 0;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return 0;
  char text[32] = {};
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(text, &end, 10);
  return end != text && (*end == '\n' || *end == '\0') && pid > 0 ? pid : 0;
}
