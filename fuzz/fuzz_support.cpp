/*
 * Gives a fuzz target its private directory, writes input files into place and ends the process
 * when a check or a file operation fails. The directory is made once per process and removed at
 * normal exit; an abort skips that removal, so a failed run leaves its files behind.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

struct OwnDir {
  OwnDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kvfuzz.XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable copy that ends with a
    // NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) FuzzFailure("mkdtemp", __FILE__, __LINE__);
    path = name.data();
  }
  ~OwnDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

}  // namespace

const std::string& FuzzDir() {
  static OwnDir dir;
  return dir.path;
}

void WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) FuzzFailure("open for writing", __FILE__, __LINE__);
  while (size > 0) {
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t n = ::write(fd, data, size);
    if (n <= 0) FuzzFailure("write", __FILE__, __LINE__);
    data += n;
    size -= std::size_t(n);
  }
  ::close(fd);
}

void FuzzFailure(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
  std::abort();
}
