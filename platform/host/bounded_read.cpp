/*
 * Opens a path without blocking, gathers its bytes through one shared loop and reports how that
 * went. The loop may overshoot the bound by up to a chunk. Both readers build on this: one takes
 * the excess as too large, the other cuts it off.
 */
#include "platform/host/bounded_read.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace host {

namespace {

// Reads until the end or until more than maxBytes arrived; false on a read error.
bool ReadUpTo(int fd, std::size_t maxBytes, std::string& text) {
  text.clear();
  char chunk[65536];
  // With maxBytes 10, a text of 10 bytes still needs another read to tell its end from an 11th
  // byte.
  while (text.size() <= maxBytes) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(chunk, std::size_t(n));
  }
  return true;
}

}  // namespace

FileRead ReadRegularFile(const std::string& hostPath, std::size_t maxBytes, std::string& text,
                         struct stat* identity) {
  text.clear();
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == EISDIR ? FileRead::NotAFile : FileRead::Missing;
  struct stat info {};
  FileRead outcome = FileRead::Read;
  // Asked of the descriptor, not the path, so the checks hold for the very file that is read.
  if (::fstat(fd, &info) != 0) {
    outcome = FileRead::Missing;
  } else if (!S_ISREG(info.st_mode)) {
    outcome = FileRead::NotAFile;
  } else if (std::size_t(info.st_size) > maxBytes) {
    outcome = FileRead::TooLarge;
  } else if (!ReadUpTo(fd, maxBytes, text)) {
    outcome = FileRead::Missing;
  } else if (text.size() > maxBytes) {
    outcome = FileRead::TooLarge;  // it grew while it was read
  }
  ::close(fd);
  if (outcome != FileRead::Read) text.clear();
  // Filled for refused files too; when the open itself failed, it was left untouched.
  if (identity != nullptr) *identity = info;
  return outcome;
}

bool ReadProcFile(const std::string& path, std::size_t maxBytes, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  bool read = ReadUpTo(fd, maxBytes, text);
  ::close(fd);
  if (text.size() > maxBytes) text.resize(maxBytes);
  return read && !text.empty();
}

}  // namespace host
