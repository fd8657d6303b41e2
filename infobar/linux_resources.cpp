#include "infobar/linux_resources.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/host/display_clients.h"

namespace {

// Reads an unsigned decimal at text, moving text past it; false when no digit is there.
bool TakeNumber(const char*& text, std::uint64_t& value) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  text = end;
  return true;
}

// The kB figure of a /proc/meminfo line "Key:   1234 kB", in bytes.
bool MeminfoBytes(const char* meminfo, const char* key, std::uint64_t& bytes) {
  std::size_t keyLength = std::strlen(key);
  for (const char* line = meminfo; *line != '\0';) {
    if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
      const char* value = line + keyLength + 1;
      std::uint64_t kilobytes = 0;
      if (!TakeNumber(value, kilobytes)) return false;
      bytes = kilobytes * 1024;
      return true;
    }
    const char* next = std::strchr(line, '\n');
    if (next == nullptr) break;
    line = next + 1;
  }
  return false;
}

bool ReadSingleNumber(host::KeptOpenFile& file, std::uint64_t& value) {
  char text[64];
  if (!file.Read(text, sizeof text)) return false;
  const char* at = text;
  return TakeNumber(at, value);
}

// Free share of a pool in percent, 0 when it is exhausted. 128 bits: the file-handle limit is
// often the largest 64-bit value.
WORD FreePercent(std::uint64_t inUse, std::uint64_t limit) {
  if (limit == 0 || inUse >= limit) return 0;
  unsigned __int128 free = limit - inUse;
  return WORD(free * 100 / limit);
}

// The file-handle table stands in only where it can run out: a limit of the largest 64-bit
// value (the kernel's "unlimited") would read 99 % for ever.
bool FileHandlesFreePercent(host::KeptOpenFile& fileNr, WORD& percent) {
  // "allocated  unused  maximum"
  char text[128];
  if (!fileNr.Read(text, sizeof text)) return false;
  const char* at = text;
  std::uint64_t allocated = 0, unused = 0, maximum = 0;
  if (!TakeNumber(at, allocated) || !TakeNumber(at, unused) || !TakeNumber(at, maximum)) {
    return false;
  }
  if (maximum >= std::uint64_t(std::numeric_limits<std::int64_t>::max())) return false;
  std::uint64_t inUse = allocated >= unused ? allocated - unused : 0;
  percent = FreePercent(inUse, maximum);
  return true;
}

// Threads in use: the total of the scheduling entities in /proc/loadavg ("0.1 0.2 0.3 2/287 9").
bool ThreadsInUse(host::KeptOpenFile& loadavg, std::uint64_t& threads) {
  char text[128];
  if (!loadavg.Read(text, sizeof text)) return false;
  const char* slash = std::strchr(text, '/');
  if (slash == nullptr) return false;
  const char* at = slash + 1;
  return TakeNumber(at, threads);
}

}  // namespace

LinuxResources::LinuxResources(std::string procRoot, host::DiskSpaceQueries::Measure measure,
                               std::chrono::milliseconds driveBound)
    : meminfo_(procRoot + "/meminfo"),
      fileNr_(procRoot + "/sys/fs/file-nr"),
      threadsMax_(procRoot + "/sys/kernel/threads-max"),
      pidMax_(procRoot + "/sys/kernel/pid_max"),
      loadavg_(procRoot + "/loadavg"),
      drives_(driveBound, std::move(measure), procRoot + "/self/mountinfo") {}

bool LinuxResources::SystemHeapInfo(HeapFigures& heaps) {
  host::ClientCount clients;
  heaps.gdiKnown = false;
  if (!heaps.gdiWanted) {
    // Not asked for: the display is not asked either.
  } else if (host::CountDisplayClients(clients) && clients.limit > 0) {
    heaps.gdiKnown = true;
    heaps.gdiFreePercent = FreePercent(clients.inUse, clients.limit);
  } else {
    heaps.gdiKnown = FileHandlesFreePercent(fileNr_, heaps.gdiFreePercent);
  }

  heaps.userKnown = false;
  if (!heaps.userWanted) return heaps.gdiKnown;
  std::uint64_t threads = 0;
  heaps.userKnown = ThreadsInUse(loadavg_, threads) && ThreadLimit(threadLimit_);
  if (heaps.userKnown) heaps.userFreePercent = FreePercent(threads, threadLimit_);
  return heaps.gdiKnown || heaps.userKnown;
}

// Every thread takes a process id, so the smaller of the two limits counts. Only an
// administrator changes them: they are read again after LimitSamples samples, not at each.
bool LinuxResources::ThreadLimit(std::uint64_t& limit) {
  if (limitKnown_ && ++samplesOfLimit_ < LimitSamples) return true;
  samplesOfLimit_ = 0;
  std::uint64_t threadsMax = 0, pidMax = 0;
  bool haveThreadsMax = ReadSingleNumber(threadsMax_, threadsMax);
  bool havePidMax = ReadSingleNumber(pidMax_, pidMax);
  limitKnown_ = haveThreadsMax || havePidMax;
  limit = !havePidMax ? threadsMax : !haveThreadsMax || pidMax < threadsMax ? pidMax : threadsMax;
  return limitKnown_;
}

bool LinuxResources::GetFreeSpace(std::uint64_t& freeBytes) {
  char meminfo[8192];
  if (!meminfo_.Read(meminfo, sizeof meminfo)) return false;
  return MeminfoBytes(meminfo, "MemAvailable", freeBytes);
}

bool LinuxResources::MemManInfo(MemoryFigures& memory) {
  char meminfo[8192];
  if (!meminfo_.Read(meminfo, sizeof meminfo)) return false;
  std::uint64_t total = 0, swap = 0;
  if (!MeminfoBytes(meminfo, "MemTotal", total)) return false;
  if (!MeminfoBytes(meminfo, "SwapTotal", swap)) swap = 0;  // a kernel without swap support
  long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) pageSize = 4096;
  memory.pageSize = std::uint64_t(pageSize);
  memory.totalPages = total / memory.pageSize;
  memory.swapFilePages = swap / memory.pageSize;
  return true;
}

DiskAnswer LinuxResources::DiskFree(int drive, DiskFigures& disk) {
  host::DiskSpace space;
  switch (drives_.Ask(drive, space)) {
    case host::SpaceAnswer::NotYet:
      return DiskAnswer::NotYet;
    case host::SpaceAnswer::NotMeasured:
      return DiskAnswer::NoFigures;
    case host::SpaceAnswer::Measured:
      break;
  }
  // One block is one cluster of one "sector" of the fragment size.
  disk.totalClusters = space.blocks;
  disk.availableClusters = space.availableBlocks;
  disk.sectorsPerCluster = 1;
  disk.bytesPerSector = space.blockSize;
  return DiskAnswer::Figures;
}
