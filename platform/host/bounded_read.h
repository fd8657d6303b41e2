// Reading a whole small file without waiting on anything: a FIFO, a device or a socket that
// stands where a file is expected would otherwise hold the reader until someone writes to it.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace host {

enum class FileRead {
  Read,      // text holds the whole file
  Missing,   // nothing of the name, or it cannot be opened
  NotAFile,  // a directory, a FIFO, a device, a socket
  TooLarge,  // more than the bound; none of it is kept
};

// Reads a regular file of at most maxBytes (a link to one counts as one). It is opened without
// blocking and checked before anything is read; identity, when given, receives its status.
FileRead ReadRegularFile(const std::string& hostPath, std::size_t maxBytes, std::string& text,
                         struct stat* identity = nullptr);

// Reads a pseudo file of /proc: these report no size and are not checked for their kind, but
// are opened without blocking and read up to maxBytes all the same. False when it cannot be
// opened or read, or is empty.
bool ReadProcFile(const std::string& path, std::size_t maxBytes, std::string& text);

}  // namespace host
