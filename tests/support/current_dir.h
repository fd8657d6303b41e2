// The working directory of the test process for the life of one object: entered (or kept) on
// construction, the one before put back on destruction, the drive map rebuilt each time so that
// the current drive and directory follow.
#pragma once

#include <string>

class ScopedCurrentDir {
 public:
  // Stays where the process is; only puts it back.
  ScopedCurrentDir();
  // Moves the process into dir.
  explicit ScopedCurrentDir(const std::string& dir);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

  // False when the directory before was unknown or dir could not be entered.
  bool Entered() const { return entered_; }

 private:
  std::string saved_;
  bool entered_ = false;
};
