/*
 * Takes an exclusive flock on a directory through a descriptor of its own. Such a lock belongs to
 * the open descriptor, not to the process, so a writer in another thread that opens the same
 * directory blocks as if another program held it, until Release closes the descriptor.
 */
#include "tests/support/held_dir_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

HeldDirLock::HeldDirLock(const std::string& dir) : dir_(dir) {
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) Release();
}

HeldDirLock::~HeldDirLock() {
  Release();
}

void HeldDirLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool HeldDirLock::WaitForAnotherOpener() const {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    if (DIR* fds = ::opendir("/proc/self/fd")) {
      bool found = false;
      while (const dirent* entry = ::readdir(fds)) {
        int fd = std::atoi(entry->d_name);
        // The held descriptor names the same directory and would end the wait at once, so it is
        // passed over.
        if (entry->d_name[0] == '.' || fd == fd_ || fd == ::dirfd(fds)) continue;
        char target[4096];
        std::string link = std::string("/proc/self/fd/") + entry->d_name;
        ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length > 0 && std::string(target, std::size_t(length)) == dir_) found = true;
      }
      ::closedir(fds);
      if (found) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}
