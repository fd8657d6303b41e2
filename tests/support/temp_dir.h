// A directory of its own for one test, under its real name (so that it compares equal to what
// getcwd reports), removed with everything in it.
#pragma once

#include <string>

class TempDir {
 public:
  // Made under $TMPDIR (or /tmp).
  TempDir();
  // Made under the given host directory.
  explicit TempDir(const std::string& base);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when the directory could not be made.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
