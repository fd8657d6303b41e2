// A directory of its own for one test, removed with everything in it.
#pragma once

#include <string>
#include <vector>

class TestDir {
 public:
  // Made under $TMPDIR (or /tmp).
  TestDir();
  // Made under the given host directory.
  explicit TestDir(const std::string& base);
  ~TestDir();
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Whole-file helpers on host paths; ReadBytes gives an empty vector for a missing file.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
// The 16-bit little-endian word at a byte offset; -1 when the bytes do not reach it.
int WordAt(const std::vector<unsigned char>& bytes, std::size_t offset);
// Points ProgramDir at a host directory, in DOS form ending in a backslash.
bool SetProgramDirTo(const std::string& hostDir);
