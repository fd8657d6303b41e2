// Files by DOS path. Each handle keeps one buffer, so that a load or save of the store costs a
// few system calls instead of one per record; what is held for writing goes out at latest when
// the handle is closed, and a failure to write it is reported by _lclose. Only regular files are
// files here: a FIFO, a device or a socket of the name is opened without blocking and refused.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"

namespace {

constexpr int FirstHandle = 5;  // 0..4 are the standard handles of DOS
constexpr int MaxHandles = 32;
constexpr size_t BufferBytes = 128 * 1024;
constexpr UINT DirectReadBytes = 32 * 1024;

struct OpenHandle {
  int fd = -1;
  off_t pos = 0;
  std::unique_ptr<char[]> buffer;  // not cleared: only bytes read or written are used
  off_t bufferStart = 0;           // file offset of buffer[0]
  size_t readBytes = 0;            // valid bytes read from the file
  size_t writeBytes = 0;           // bytes waiting to be written at bufferStart
  bool failed = false;             // held data could not be written
};

std::array<OpenHandle, MaxHandles> Handles;

OpenHandle* Lookup(HFILE file) {
  int slot = file - FirstHandle;
  if (slot < 0 || slot >= MaxHandles || Handles[slot].fd < 0) return nullptr;
  return &Handles[slot];
}

bool WriteAll(int fd, const char* data, size_t count, off_t at) {
  while (count > 0) {
    ssize_t n = ::pwrite(fd, data, count, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= size_t(n);
    at += n;
  }
  return true;
}

bool Flush(OpenHandle& h) {
  if (h.writeBytes == 0) return !h.failed;
  if (!WriteAll(h.fd, h.buffer.get(), h.writeBytes, h.bufferStart)) h.failed = true;
  h.writeBytes = 0;
  h.readBytes = 0;
  return !h.failed;
}

WORD DosErrorOf(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    default:
      return 5;
  }
}

HFILE Fail(OFSTRUCT* info, WORD code) {
  if (info != nullptr) info->nErrCode = code;
  return HFILE_ERROR;
}

bool ReadOnlyAttribute(const struct stat& st) {
  return (st.st_mode & 0222) == 0;
}

int FreeSlot() {
  int slot = 0;
  while (slot < MaxHandles && Handles[slot].fd >= 0) ++slot;
  return slot;
}

// A slot keeps its buffer when its handle closes, so that the next handle there needs no new
// one (its pages are already at hand).
HFILE TakeSlot(int slot, int fd) {
  OpenHandle& h = Handles[slot];
  std::unique_ptr<char[]> buffer = std::move(h.buffer);
  h = OpenHandle{};
  h.fd = fd;
  h.buffer = buffer ? std::move(buffer) : std::unique_ptr<char[]>(new char[BufferBytes]);
  return FirstHandle + slot;
}

// Opens without blocking (a FIFO would wait for a writer) and keeps only regular files, with the
// checks made on what was opened: a directory is refused (EISDIR), anything else that is not a
// regular file too (ENXIO), and, when writing is asked, a file with the read-only attribute
// (EACCES). The file stays in non-blocking mode, which Linux ignores for a regular file's reads
// and writes.
int OpenRegular(const std::string& hostPath, int flags, bool refuseReadOnly, int& error) {
  int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st;
  error = 0;
  if (::fstat(fd, &st) != 0) {
    error = ENXIO;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = ENXIO;
  } else if (refuseReadOnly && ReadOnlyAttribute(st)) {
    error = EACCES;
  }
  if (error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Temporary files are named KV, six hex digits, .$$$: the process id times four, plus a number
// that tells a process's four names apart. Process ids are below 2^22 on this host.
constexpr unsigned TempNamesPerProcess = 4;

unsigned TempTag(pid_t pid, unsigned number) {
  return (unsigned(pid) * TempNamesPerProcess + number % TempNamesPerProcess) & 0xFFFFFFu;
}

bool IsTempName(const char* name, unsigned& tag) {
  if (std::strlen(name) != 12 || std::strncmp(name, "KV", 2) != 0 ||
      std::strcmp(name + 8, ".$$$") != 0) {
    return false;
  }
  tag = 0;
  for (int k = 2; k < 8; ++k) {
    char c = name[k];
    unsigned digit = c >= '0' && c <= '9'   ? unsigned(c - '0')
                     : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                            : 16u;
    if (digit == 16u) return false;
    tag = tag * 16 + digit;
  }
  return true;
}

std::string AppendName(const std::string& hostDir, const std::string& name) {
  return hostDir.empty() || hostDir.back() == '/' ? hostDir + name : hostDir + "/" + name;
}

// Removes a regular file of the user's own that no process holds locked (a save in progress
// holds its own); the name is removed only while it still names the file looked at. Links,
// other things and other users' files (a folder shared by a group) stay.
bool RemoveIfUnheld(const std::string& hostPath) {
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened, named;
  bool removed = false;
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(hostPath.c_str(), &named) == 0 &&
      named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
    removed = ::unlink(hostPath.c_str()) == 0;
  }
  ::close(fd);
  return removed;
}

// A DOS directory ("C:\DIR\", "C:\DIR", "C:", "") followed by a name.
std::string InDirectory(const char* dir, const char* name) {
  std::string path = dir;
  if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
    path += '\\';
  return path + name;
}

}  // namespace

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
  if (info != nullptr) {
    std::memset(info, 0, sizeof *info);
    info->cBytes = sizeof *info;
    info->fFixedDisk = 1;
    std::strncpy(info->szPathName, fileName ? fileName : "", OFS_MAXPATHNAME - 1);
  }
  host::DosPath resolved;
  if (fileName == nullptr || !host::ResolveDos(fileName, resolved)) return Fail(info, 3);

  int slot = FreeSlot();
  if (slot == MaxHandles) return Fail(info, 4);

  UINT access = style & 0x3;
  bool creates = (style & OF_CREATE) != 0;
  bool wantsWrite = access != OF_READ || creates;
  // A file is mostly named as it is spelt on disk: opening that name settles it without a look
  // first. Only when nothing is there is it looked for in another case; a file to be created is
  // looked for first, so that one of another case is the one cut, not a second one made.
  std::string hostPath = host::SpeltHostPath(resolved);
  if (creates) hostPath = host::HostPathOf(resolved);
  // Creating cuts an existing file to length 0 as it opens it, so a directory or a read-only file
  // is refused before; every other open checks the file it opened.
  struct stat st;
  if (creates && ::stat(hostPath.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(info, 5);
    // The read-only attribute holds for everyone, root included, as it did on DOS.
    if (ReadOnlyAttribute(st)) return Fail(info, 5);
  }

  int flags = O_CLOEXEC;
  if (creates) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else if (access == OF_WRITE) {
    flags |= O_WRONLY;
  } else if (access == OF_READWRITE) {
    flags |= O_RDWR;
  } else {
    flags |= O_RDONLY;
  }
  int error = 0;
  int fd = OpenRegular(hostPath, flags, wantsWrite, error);
  if (fd < 0 && !creates && (error == ENOENT || error == ENOTDIR)) {
    std::string found = host::HostPathOf(resolved);
    if (found != hostPath) fd = OpenRegular(found, flags, wantsWrite, error);
  }
  if (fd < 0) {
    // Something that is not a file counts as no file; it cannot be created over either.
    if (error == ENXIO) return Fail(info, creates ? 5 : 2);
    return Fail(info, DosErrorOf(error));
  }
  return TakeSlot(slot, fd);
}

HFILE CreateUniqueFile(LPCSTR dir, char* path, int size) {
  static unsigned counter = 0;
  if (dir == nullptr || path == nullptr || size <= 0) return HFILE_ERROR;
  int slot = FreeSlot();
  if (slot == MaxHandles) return HFILE_ERROR;
  // A directory named to its last separator is looked up once: the name made below is new, so
  // no other spelling of it needs to be searched for.
  std::string dirPath = dir;
  std::string hostDir;
  bool named = !dirPath.empty() && (dirPath.back() == '\\' || dirPath.back() == '/');
  if (named && dirPath.size() > 3) dirPath.pop_back();
  named = named && host::DosToHost(dirPath, hostDir);
  if (named && hostDir.back() != '/') hostDir += '/';
  for (unsigned attempt = 0; attempt < 2 * TempNamesPerProcess; ++attempt) {
    // The process id makes the name this process's own; O_EXCL settles any clash.
    char name[16];
    std::snprintf(name, sizeof name, "KV%06X.$$$", TempTag(::getpid(), counter++));
    std::string dosPath = InDirectory(dir, name);
    std::string hostPath = hostDir + name;
    if (!named && !host::DosToHost(dosPath, hostPath)) return HFILE_ERROR;
    int error = 0;
    int fd = OpenRegular(hostPath, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, false, error);
    if (fd < 0) {
      // A name of this process's id that it does not hold is a killed earlier process's.
      if (error == EEXIST) {
        RemoveIfUnheld(hostPath);
        continue;
      }
      return HFILE_ERROR;
    }
    // Held while it is written, so that no one takes it for a leftover meanwhile.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (int(dosPath.size()) >= size) {
      ::close(fd);
      ::unlink(hostPath.c_str());
      return HFILE_ERROR;
    }
    std::memcpy(path, dosPath.c_str(), dosPath.size() + 1);
    return TakeSlot(slot, fd);
  }
  return HFILE_ERROR;
}

int RemoveLeftoverFiles(LPCSTR dir) {
  std::string hostDir;
  if (dir == nullptr || !host::DosToHost(dir, hostDir)) return 0;
  DIR* listing = ::opendir(hostDir.c_str());
  if (listing == nullptr) return 0;
  std::vector<std::string> leftovers;
  while (dirent* entry = ::readdir(listing)) {
    unsigned tag = 0;
    if (!IsTempName(entry->d_name, tag)) continue;
    pid_t owner = pid_t(tag / TempNamesPerProcess);
    // A live process may be writing it, whatever it holds; only a dead one's is a leftover.
    if (owner != ::getpid() && (::kill(owner, 0) == 0 || errno != ESRCH)) continue;
    leftovers.push_back(entry->d_name);
  }
  ::closedir(listing);
  int removed = 0;
  for (const std::string& name : leftovers) {
    if (RemoveIfUnheld(AppendName(hostDir, name))) ++removed;
  }
  return removed;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  OpenHandle* h = Lookup(file);
  if (h == nullptr || !Flush(*h)) return UINT(HFILE_ERROR);
  char* out = static_cast<char*>(buffer);
  UINT done = 0;
  bool reachedEnd = false;
  while (done < count) {
    off_t inBuffer = h->pos - h->bufferStart;
    if (inBuffer >= 0 && size_t(inBuffer) < h->readBytes) {
      size_t n = std::min(size_t(count - done), h->readBytes - size_t(inBuffer));
      std::memcpy(out + done, h->buffer.get() + inBuffer, n);
      done += UINT(n);
      h->pos += off_t(n);
      continue;
    }
    // A regular file reads short only at its end: once a read came back short, this call has
    // all there is, without asking again for the nothing that follows.
    if (reachedEnd) break;
    // What is left to read, when it is large, goes straight to the caller: a whole store is read
    // by one system call into the caller's memory, with no copy through the buffer.
    UINT left = count - done;
    if (left >= DirectReadBytes) {
      ssize_t n = ::pread(h->fd, out + done, left, h->pos);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return done > 0 ? done : UINT(HFILE_ERROR);
      done += UINT(n);
      h->pos += off_t(n);
      reachedEnd = UINT(n) < left;
      if (n == 0) break;
      continue;
    }
    ssize_t n = ::pread(h->fd, h->buffer.get(), BufferBytes, h->pos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? done : UINT(HFILE_ERROR);
    h->bufferStart = h->pos;
    h->readBytes = size_t(n);
    reachedEnd = size_t(n) < BufferBytes;
    if (n == 0) break;
  }
  return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  OpenHandle* h = Lookup(file);
  if (h == nullptr || h->failed) return UINT(HFILE_ERROR);
  h->readBytes = 0;
  bool continues = h->writeBytes > 0 && h->bufferStart + off_t(h->writeBytes) == h->pos;
  if (!continues || h->writeBytes + count > BufferBytes) {
    if (!Flush(*h)) return UINT(HFILE_ERROR);
  }
  if (count > BufferBytes) {
    if (!WriteAll(h->fd, static_cast<const char*>(buffer), count, h->pos)) {
      h->failed = true;
      return UINT(HFILE_ERROR);
    }
  } else {
    if (h->writeBytes == 0) h->bufferStart = h->pos;
    std::memcpy(h->buffer.get() + h->writeBytes, buffer, count);
    h->writeBytes += count;
  }
  h->pos += off_t(count);
  return count;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  OpenHandle* h = Lookup(file);
  if (h == nullptr || !Flush(*h)) return HFILE_ERROR;
  off_t base = 0;
  if (origin == 1) base = h->pos;
  if (origin == 2) {
    struct stat st;
    if (::fstat(h->fd, &st) != 0) return HFILE_ERROR;
    base = st.st_size;
  }
  // A position beyond the reach of LONG cannot be reported.
  if (base + offset < 0 || base + offset > 0x7FFFFFFF) return HFILE_ERROR;
  h->pos = base + offset;
  return LONG(h->pos);
}

HFILE _lclose(HFILE file) {
  OpenHandle* h = Lookup(file);
  if (h == nullptr) return HFILE_ERROR;
  bool written = Flush(*h);
  bool closed = ::close(h->fd) == 0;
  std::unique_ptr<char[]> buffer = std::move(h->buffer);
  *h = OpenHandle{};
  h->buffer = std::move(buffer);
  return written && closed ? 0 : HFILE_ERROR;
}

BOOL GetFileStamp(LPCSTR fileName, FILESTAMP* stamp) {
  if (fileName == nullptr || stamp == nullptr) return FALSE;
  // The time before the look: a stamp may seem younger than it is, never older.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The name as spelt is looked at first; only when there is nothing of that name is the one
  // found as OpenFile finds it (another case) looked at.
  host::DosPath resolved;
  if (!host::ResolveDos(fileName, resolved)) return FALSE;
  const std::string spelt = host::SpeltHostPath(resolved);
  struct stat st;
  if (::stat(spelt.c_str(), &st) != 0) {
    std::string found;
    if (!host::DosToHost(fileName, found) || found == spelt || ::stat(found.c_str(), &st) != 0) {
      return FALSE;
    }
  }
  auto ns = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  stamp->device = st.st_dev;
  stamp->inode = st.st_ino;
  stamp->size = st.st_size;
  stamp->writtenNs = ns(st.st_mtim);
  stamp->changedNs = ns(st.st_ctim);
  stamp->takenNs = ns(now);
  return TRUE;
}

int _unlink(const char* path) {
  std::string hostPath;
  if (path == nullptr || !host::DosToHost(path, hostPath)) return -1;
  return ::unlink(hostPath.c_str()) == 0 ? 0 : -1;
}

BOOL CommitFile(HFILE file) {
  OpenHandle* h = Lookup(file);
  if (h == nullptr || !Flush(*h)) return FALSE;
  return ::fsync(h->fd) == 0 ? TRUE : FALSE;
}

BOOL CommitDirectory(LPCSTR dir) {
  std::string hostDir;
  if (dir == nullptr || !host::DosToHost(dir, hostDir)) return FALSE;
  int fd = ::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FALSE;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced ? TRUE : FALSE;
}

BOOL TakeFileAccess(HFILE file, LPCSTR model) {
  OpenHandle* h = Lookup(file);
  std::string hostModel;
  if (h == nullptr || model == nullptr || !host::DosToHost(model, hostModel)) return FALSE;
  struct stat st;
  // A first file keeps the mode it was made with, which the user's umask decided.
  if (::stat(hostModel.c_str(), &st) != 0) return errno == ENOENT ? TRUE : FALSE;
  // The owner first: a change of owner may clear the set-id bits that the mode then puts back.
  struct stat now;
  if (::fstat(h->fd, &now) != 0) return FALSE;
  if (now.st_uid != st.st_uid || now.st_gid != st.st_gid) {
    // Only root may give a file away; anyone may give it a group of their own.
    if (::fchown(h->fd, st.st_uid, st.st_gid) != 0 && ::fchown(h->fd, uid_t(-1), st.st_gid) != 0) {
      return FALSE;
    }
  }
  return ::fchmod(h->fd, st.st_mode & 07777) == 0 ? TRUE : FALSE;
}

BOOL ResolveFileLinks(LPCSTR fileName, char* buffer, int size) {
  std::string hostPath;
  if (fileName == nullptr || buffer == nullptr || !host::DosToHost(fileName, hostPath)) {
    return FALSE;
  }
  bool followed = false;
  // As many links as the kernel follows in one name.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (::lstat(hostPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1);
    ssize_t length = ::readlink(hostPath.c_str(), target.data(), target.size());
    if (length <= 0 || std::size_t(length) >= target.size()) return FALSE;
    std::string named(target.data(), std::size_t(length));
    if (named.front() != '/') named = hostPath.substr(0, hostPath.find_last_of('/') + 1) + named;
    hostPath = named;
    followed = true;
  }
  // Only a link to a regular file is followed: one to a device, a directory or nothing is no
  // store, and is replaced where it stands, as a name that counts as no file.
  struct stat target;
  if (followed && (::stat(hostPath.c_str(), &target) != 0 || !S_ISREG(target.st_mode))) {
    followed = false;
  }
  std::string dosPath = fileName;
  if (followed && !host::HostToDos(hostPath, dosPath)) return FALSE;
  if (int(dosPath.size()) >= size) return FALSE;
  std::memcpy(buffer, dosPath.c_str(), dosPath.size() + 1);
  return TRUE;
}

HFILE LockFileDirectory(LPCSTR fileName, UINT waitMilliseconds) {
  std::string hostPath;
  int slot = FreeSlot();
  if (fileName == nullptr || slot == MaxHandles || !host::DosToHost(fileName, hostPath)) {
    return HFILE_ERROR;
  }
  std::string hostDir = hostPath.substr(0, hostPath.find_last_of('/') + 1);
  int fd = ::open(hostDir.empty() ? "." : hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that may not be opened cannot be locked; the handle then holds nothing.
  if (fd < 0) fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return HFILE_ERROR;
  const timespec step{0, 10 * 1000 * 1000};
  for (UINT waited = 0;; waited += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    // A file system without locks: nothing to wait for.
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (waited >= waitMilliseconds) {
      ::close(fd);
      return HFILE_ERROR;
    }
    ::nanosleep(&step, nullptr);
  }
  return TakeSlot(slot, fd);
}

int _rename(const char* oldPath, const char* newPath) {
  std::string from, to;
  if (oldPath == nullptr || newPath == nullptr || !host::DosToHost(oldPath, from) ||
      !host::DosToHost(newPath, to)) {
    return -1;
  }
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}
