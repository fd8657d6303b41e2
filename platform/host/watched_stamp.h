// The stamp of one file (GetFileStamp's), looked at again only when inotify tells that the file
// or its directory may have changed: a program that asks for it every second asks the system
// nothing while nothing happens. A stamp younger than the file-time settling (StoreStampSettleNs
// tells why) is always taken afresh, as is every stamp where a watch cannot tell each change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/kernel.h"

namespace host {

class WatchedStamp {
 public:
  // settleNs: how far back a file's last change must lie before its stamp is kept.
  explicit WatchedStamp(std::int64_t settleNs) : settleNs_(settleNs) {}
  WatchedStamp(const WatchedStamp&) = delete;
  WatchedStamp& operator=(const WatchedStamp&) = delete;
  ~WatchedStamp();

  // Watches the file a DOS path names, and its directory. False, and nothing watched, where a
  // watch could miss a change: no inotify, a symbolic link on the way to the file, a directory
  // not on this machine's own file systems (a write from another machine tells nothing here).
  bool Watch(const char* dosPath);
  // The descriptor to wait on for reading; -1 when nothing is watched.
  int Descriptor() const { return fd_; }
  // Reads what happened without waiting: after anything, the next Stamp looks at the file.
  void Drain();
  // As GetFileStamp(dosPath, stamp); the kept stamp (taken now) while nothing happened to the
  // watched file since it settled.
  BOOL Stamp(const char* dosPath, FILESTAMP* stamp);

 private:
  void StopWatching();

  std::int64_t settleNs_;
  int fd_ = -1;
  int directoryWatch_ = -1;
  std::string dosPath_;
  std::string fileName_;  // its name in its directory
  bool changed_ = true;
  FILESTAMP kept_{};
};

}  // namespace host
