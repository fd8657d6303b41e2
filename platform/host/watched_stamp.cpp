#include "platform/host/watched_stamp.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <strings.h>

#include <cstring>

#include "platform/host/drive_map.h"
#include "platform/host/mount_table.h"

namespace host {

namespace {

// Whatever changes the file's stamp; and in its directory, a file of its name coming or going
// (written files of other names wake nobody).
constexpr uint32_t FileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr uint32_t DirectoryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::int64_t Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

WatchedStamp::~WatchedStamp() {
  StopWatching();
}

void WatchedStamp::StopWatching() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  directoryWatch_ = -1;
  changed_ = true;
}

bool WatchedStamp::Watch(const char* dosPath) {
  StopWatching();
  std::string hostPath;
  if (dosPath == nullptr || !DosToHost(dosPath, hostPath)) return false;
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  const std::string directory = hostPath.substr(0, slash);
  // The stamp follows a link to its file, whose directory a watch here would not see.
  struct stat info;
  if (::lstat(hostPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return false;
  if (!MountTable().IsLocal(directory)) return false;
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  directoryWatch_ = ::inotify_add_watch(fd_, directory.c_str(), DirectoryEvents | IN_DONT_FOLLOW);
  if (directoryWatch_ < 0) {
    StopWatching();
    return false;
  }
  dosPath_ = dosPath;
  fileName_ = hostPath.substr(slash + 1);
  changed_ = true;
  return true;
}

void WatchedStamp::Drain() {
  if (fd_ < 0) return;
  alignas(inotify_event) char events[4096];
  for (;;) {
    ssize_t got = ::read(fd_, events, sizeof events);
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      const char* name = events + at + sizeof(inotify_event);
      at += ssize_t(sizeof(inotify_event) + event.len);
      if (event.wd != directoryWatch_) {
        changed_ = true;  // the file, or one that stood in its place
      } else if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0) {
        // The directory itself went or moved: its watch tells nothing from now on.
        StopWatching();
        return;
      } else if (event.len > 0 && ::strcasecmp(name, fileName_.c_str()) == 0) {
        // A DOS name stands for the file of that name in any case.
        changed_ = true;
      }
    }
  }
}

BOOL WatchedStamp::Stamp(const char* dosPath, FILESTAMP* stamp) {
  if (fd_ < 0 || dosPath == nullptr || dosPath_ != dosPath) return GetFileStamp(dosPath, stamp);
  if (!changed_ && stamp != nullptr) {
    *stamp = kept_;
    stamp->takenNs = Now();
    return TRUE;
  }
  // The file's own inode is watched too, before its stamp is taken: a write through another of
  // its names, or into it from another mount of the directory, tells the directory nothing.
  // Another file put in its place is watched from its first stamp on.
  std::string hostPath;
  bool fileWatched = DosToHost(dosPath, hostPath) &&
                     ::inotify_add_watch(fd_, hostPath.c_str(), FileEvents | IN_DONT_FOLLOW) >= 0;
  if (!GetFileStamp(dosPath, stamp)) return FALSE;
  if (!fileWatched) return TRUE;
  // A stamp whose change is recent is taken afresh each time: a write within the file clock's
  // step keeps it as it is.
  changed_ = stamp->takenNs - stamp->changedNs < settleNs_;
  if (!changed_) kept_ = *stamp;
  return TRUE;
}

}  // namespace host
