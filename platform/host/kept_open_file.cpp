#include "platform/host/kept_open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace host {

KeptOpenFile::KeptOpenFile(std::string path) : path_(std::move(path)) {}

KeptOpenFile::~KeptOpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool KeptOpenFile::Read(char* buffer, std::size_t size) {
  if (size == 0) return false;
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return false;
  // A file of /proc is made afresh at a reading from offset 0, whole in one reading.
  ssize_t n;
  do {
    n = ::pread(fd_, buffer, size - 1, 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    // Gone (its file system unmounted beneath it): opened afresh next time.
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  buffer[n] = '\0';
  return n > 0;
}

}  // namespace host
