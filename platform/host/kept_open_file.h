// A small file of /proc that is read again and again: opened once and kept open, read whole from
// its start each time with pread, so that a reading costs one system call.
#pragma once

#include <cstddef>
#include <string>

namespace host {

class KeptOpenFile {
 public:
  explicit KeptOpenFile(std::string path);
  ~KeptOpenFile();
  KeptOpenFile(const KeptOpenFile&) = delete;
  KeptOpenFile& operator=(const KeptOpenFile&) = delete;

  // Reads at most size - 1 bytes from the file's start into buffer, NUL-terminated. False when
  // the file cannot be opened or read or is empty; a file that could not be opened is tried
  // again at the next reading.
  bool Read(char* buffer, std::size_t size);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace host
