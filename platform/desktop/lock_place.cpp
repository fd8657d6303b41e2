#include "platform/desktop/lock_place.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/host/home_dir.h"

namespace {

// A directory descriptor that closes itself.
class DirFd {
 public:
  explicit DirFd(int fd = -1) : fd_(fd) {}
  ~DirFd() {
    if (fd_ >= 0) close(fd_);
  }
  DirFd(const DirFd&) = delete;
  DirFd& operator=(const DirFd&) = delete;
  DirFd(DirFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DirFd& operator=(DirFd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) close(fd_);
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

constexpr int DirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool OwnDirectory(int fd, struct stat& info) {
  return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

// The user's own, and no one else may write into it.
bool Private(int fd) {
  struct stat info {};
  return OwnDirectory(fd, info) && (info.st_mode & 022) == 0;
}

// Left as it is when it is another's, a link or not a directory; a session's runtime directory
// that others can enter is not the session's.
DirFd RuntimePlace(const std::string& dir) {
  if (dir.empty() || dir[0] != '/') return DirFd();
  DirFd fd(open(dir.c_str(), DirFlags));
  struct stat info {};
  if (fd.get() < 0 || !OwnDirectory(fd.get(), info) || (info.st_mode & 07777) != 0700)
    return DirFd();
  return fd;
}

// ~/.cache/kelvanto, made when missing; the user's own directory of that name is made 0700.
DirFd CachePlace(const std::string& home) {
  if (home.empty() || home[0] != '/') return DirFd();
  DirFd homeFd(open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (homeFd.get() < 0 || !Private(homeFd.get())) return DirFd();
  mkdirat(homeFd.get(), ".cache", 0700);
  DirFd cache(openat(homeFd.get(), ".cache", DirFlags));
  if (cache.get() < 0 || !Private(cache.get())) return DirFd();
  mkdirat(cache.get(), "kelvanto", 0700);
  DirFd own(openat(cache.get(), "kelvanto", DirFlags));
  struct stat info {};
  if (own.get() < 0 || !OwnDirectory(own.get(), info)) return DirFd();
  if ((info.st_mode & 07777) != 0700 && fchmod(own.get(), 0700) != 0) return DirFd();
  return own;
}

DirFd ProgramPlace(const std::string& dir) {
  if (dir.empty() || dir[0] != '/') return DirFd();
  DirFd fd(open(dir.c_str(), DirFlags));
  if (fd.get() < 0 || !Private(fd.get())) return DirFd();
  return fd;
}

DirFd Place(const LockPlaces& places, int index) {
  switch (index) {
    case 0:
      return RuntimePlace(places.runtimeDir);
    case 1:
      return CachePlace(places.homeDir);
    default:
      return ProgramPlace(places.programDir);
  }
}
constexpr int PlaceCount = 3;

bool IsLockFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
         info.st_nlink == 1;
}

// The lock file in a private directory. Whatever else stands under its name there (a link, a
// directory, a FIFO, a second name of another file) was left by this user and is removed
// once, never opened through.
int OpenLockFile(int dir, const std::string& name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd =
        openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0 && IsLockFile(fd)) return fd;
    if (fd >= 0) close(fd);
    struct stat info {};
    if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    unlinkat(dir, name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0);
  }
  return -1;
}

// The lock file in the first place that is safe and can hold one, or -1.
int OpenInFirstPlace(const LockPlaces& places, const std::string& key) {
  std::string name = "kvmain-" + key + ".lock";
  for (int index = 0; index < PlaceCount; ++index) {
    DirFd dir = Place(places, index);
    if (dir.get() < 0) continue;
    int fd = OpenLockFile(dir.get(), name);
    if (fd >= 0) return fd;
  }
  return -1;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LockPlaces LockPlacesOfThisProcess() {
  LockPlaces places;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) places.runtimeDir = runtime;
  places.homeDir = host::HomeDirectory();
  char exe[4096];
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length > 0) places.programDir = DirectoryOf(std::string(exe, std::size_t(length)));
  return places;
}

LockResult TakeInstanceLock(const LockPlaces& places, const std::string& key) {
  int fd = OpenInFirstPlace(places, key);
  if (fd < 0) return LockResult::NoPrivatePlace;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return LockResult::HeldByAnother;
  }
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  // The descriptor stays open until the process ends: that is the lock.
  return LockResult::Taken;
}

pid_t InstanceLockHolder(const LockPlaces& places, const std::string& key) {
  int fd = OpenInFirstPlace(places, key);
  if (fd < 0) return 0;
  pid_t holder = 0;
  if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    char text[24] = {};
    ssize_t length = pread(fd, text, sizeof text - 1, 0);
    if (length > 0) holder = pid_t(std::strtol(text, nullptr, 10));
  }
  close(fd);
  return holder > 0 ? holder : 0;
}
