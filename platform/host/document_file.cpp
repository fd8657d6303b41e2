#include "platform/host/document_file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace host {

namespace {

constexpr const char* ProgramExtensions[] = {".exe", ".com", ".sh", ".run", ".bin", ".appimage"};

bool EndsInProgramExtension(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (const char* extension : ProgramExtensions) {
    std::size_t length = std::strlen(extension);
    if (name.size() > length && ::strcasecmp(name.c_str() + name.size() - length, extension) == 0)
      return true;
  }
  return false;
}

bool BeginsLikeProgram(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info;
  char head[4] = {};
  ssize_t got = 0;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, head, sizeof head);
  ::close(fd);
  if (got >= 4 && std::memcmp(head,
                              "\x7f"
                              "ELF",
                              4) == 0)
    return true;
  return got >= 2 && (std::memcmp(head, "#!", 2) == 0 || std::memcmp(head, "MZ", 2) == 0);
}

}  // namespace

bool LooksLikeProgram(const std::string& hostPath) {
  return EndsInProgramExtension(hostPath) || BeginsLikeProgram(hostPath);
}

}  // namespace host
