// Another program's save under way, as the store's writers see it: the lock of a directory held
// by the test, until it lets go. It can wait until a second holder (the code under test, in a
// thread of this process) stands waiting for the same lock.
#pragma once

#include <string>

class HeldDirLock {
 public:
  explicit HeldDirLock(const std::string& dir);
  ~HeldDirLock();
  HeldDirLock(const HeldDirLock&) = delete;
  HeldDirLock& operator=(const HeldDirLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // True once another descriptor of this process is open on the directory (a writer that waits
  // for the lock); false after some seconds without one.
  bool WaitForAnotherOpener() const;
  void Release();

 private:
  std::string dir_;
  int fd_ = -1;
};
