// A tiny file system of its own for one test (a tmpfs mount of a few pages), so that a disk can
// be filled up. Mounting needs root; elsewhere SkipReason() says why there is none.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

class SmallFileSystem {
 public:
  explicit SmallFileSystem(int kilobytes = 64);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& SkipReason() const { return skipReason_; }
  const std::string& Path() const { return dir_.Path(); }
  std::string File(const std::string& name) const { return dir_.File(name); }

  // Fills what is left with one file, FILLER, until nothing more fits.
  void FillUp() const;
  // Makes room again by removing it.
  void MakeRoom() const;

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string skipReason_;
};
