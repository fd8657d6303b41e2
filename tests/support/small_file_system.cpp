/*
 * Mounts a size-limited tmpfs over a temporary directory, and uses up or frees its space through
 * one filler file. Each failed step in the constructor leaves a reason and mounted_ false.
 */
#include "tests/support/small_file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <vector>

SmallFileSystem::SmallFileSystem(int kilobytes) {
  if (::geteuid() != 0) {
    skipReason_ = "mounting a small file system needs root";
    return;
  }
  if (dir_.Path().empty()) {
    skipReason_ = "no directory to mount on";
    return;
  }
  std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
  if (::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
    skipReason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
  // This runs before dir_ is destroyed, so the directory is no longer a mount point when it is
  // removed. Detaching works even while a file is still open.
  if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
}

void SmallFileSystem::FillUp() const {
  int fd = ::open(File("FILLER").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::vector<char> block(4096, 'f');
  // Whole blocks go in until a write fails; single bytes then take up any space too small for a
  // block.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

void SmallFileSystem::MakeRoom() const {
  ::unlink(File("FILLER").c_str());
}
