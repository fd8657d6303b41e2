// Files by DOS path. Each handle keeps one buffer, so that a load or save of the store costs a
// few system calls instead of one per record; what is held for writing goes out at latest when
// the handle is closed, and a failure to write it is reported by _lclose.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"

namespace {

constexpr int FirstHandle = 5;  // 0..4 are the standard handles of DOS
constexpr int MaxHandles = 32;
constexpr size_t BufferBytes = 128 * 1024;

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

}  // namespace

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
  if (info != nullptr) {
    std::memset(info, 0, sizeof *info);
    info->cBytes = sizeof *info;
    info->fFixedDisk = 1;
    std::strncpy(info->szPathName, fileName ? fileName : "", OFS_MAXPATHNAME - 1);
  }
  std::string hostPath;
  if (fileName == nullptr || !host::DosToHost(fileName, hostPath)) return Fail(info, 3);

  int slot = 0;
  while (slot < MaxHandles && Handles[slot].fd >= 0) ++slot;
  if (slot == MaxHandles) return Fail(info, 4);

  UINT access = style & 0x3;
  bool wantsWrite = access != OF_READ || (style & OF_CREATE) != 0;
  struct stat st;
  if (::stat(hostPath.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(info, 5);
    // The read-only attribute holds for everyone, root included, as it did on DOS.
    if (wantsWrite && ReadOnlyAttribute(st)) return Fail(info, 5);
  }

  int flags = O_CLOEXEC;
  if ((style & OF_CREATE) != 0) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else if (access == OF_WRITE) {
    flags |= O_WRONLY;
  } else if (access == OF_READWRITE) {
    flags |= O_RDWR;
  } else {
    flags |= O_RDONLY;
  }
  int fd = ::open(hostPath.c_str(), flags, 0666);
  if (fd < 0) return Fail(info, DosErrorOf(errno));

  OpenHandle& h = Handles[slot];
  h = OpenHandle{};
  h.fd = fd;
  h.buffer.reset(new char[BufferBytes]);
  return FirstHandle + slot;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  OpenHandle* h = Lookup(file);
  if (h == nullptr || !Flush(*h)) return UINT(HFILE_ERROR);
  char* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    off_t inBuffer = h->pos - h->bufferStart;
    if (inBuffer >= 0 && size_t(inBuffer) < h->readBytes) {
      size_t n = std::min(size_t(count - done), h->readBytes - size_t(inBuffer));
      std::memcpy(out + done, h->buffer.get() + inBuffer, n);
      done += UINT(n);
      h->pos += off_t(n);
      continue;
    }
    ssize_t n = ::pread(h->fd, h->buffer.get(), BufferBytes, h->pos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? done : UINT(HFILE_ERROR);
    h->bufferStart = h->pos;
    h->readBytes = size_t(n);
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
  if (base + offset < 0) return HFILE_ERROR;
  h->pos = base + offset;
  return LONG(h->pos);
}

HFILE _lclose(HFILE file) {
  OpenHandle* h = Lookup(file);
  if (h == nullptr) return HFILE_ERROR;
  bool written = Flush(*h);
  bool closed = ::close(h->fd) == 0;
  *h = OpenHandle{};
  return written && closed ? 0 : HFILE_ERROR;
}
