/*
 * Gives tests a directory of their own and helpers to write, read and inspect files in it. TestDir
 * makes the directory when constructed and removes it when destroyed; SetProgramDirTo then points
 * the program at such a directory.
 */
#include "tests/shell/test_dir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/drive_map.h"
#include "store/tables.h"

namespace {

std::string TempBase() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

// mkdtemp replaces the X characters in place, so it needs a writable buffer ending in a zero. The
// result is empty when no directory could be made.
std::string MakeDirUnder(const std::string& base) {
  std::string pattern = base + "/kvshell.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return ::mkdtemp(name.data()) != nullptr ? std::string(name.data()) : std::string();
}

}  // namespace

TestDir::TestDir() : path_(MakeDirUnder(TempBase())) {}

TestDir::TestDir(const std::string& base) : path_(MakeDirUnder(base)) {}

TestDir::~TestDir() {
  if (path_.empty()) return;
  // With an error code remove_all reports failure without throwing filesystem_error from the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

int WordAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
  // Both bytes must exist: with 4 bytes, offset 2 is the last that gives a word and offset 3 gives
  // -1.
  if (offset + 1 >= bytes.size()) return -1;
  return bytes[offset] | (bytes[offset + 1] << 8);
}

bool SetProgramDirTo(const std::string& hostDir) {
  std::string dos;
  // Without a DOS form for the path, ProgramDir keeps its old value.
  if (!host::HostToDos(hostDir, dos)) return false;
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s\\", dos.c_str());
  return true;
}
