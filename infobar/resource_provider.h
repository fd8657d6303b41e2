// The four queries the sampler makes of the platform. Each says whether its figures could be
// read; a gauge whose figures could not be read shows none. A drive may also not have answered
// yet (a slow or hung mount is asked off the bar's thread): its gauge keeps what it shows.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

// The two heaps are measured apart; a figure that could not be read is not known. The caller
// says which it shows: a heap no gauge shows is not measured.
struct HeapFigures {
  WORD gdiFreePercent = 0;
  WORD userFreePercent = 0;
  bool gdiKnown = false;
  bool userKnown = false;
  bool gdiWanted = true;
  bool userWanted = true;
};

// The memory manager's figures; the memory total in bytes is (total + swap) * pageSize.
struct MemoryFigures {
  std::uint64_t totalPages = 0;
  std::uint64_t swapFilePages = 0;
  std::uint64_t pageSize = 0;
};

// Free space of a drive: its clusters, and the bytes a cluster holds.
struct DiskFigures {
  std::uint64_t totalClusters = 0;
  std::uint64_t availableClusters = 0;
  std::uint64_t sectorsPerCluster = 0;
  std::uint64_t bytesPerSector = 0;
};

enum class DiskAnswer {
  Figures,    // the figures are filled in
  NoFigures,  // the drive is not mapped or cannot be measured
  NotYet,     // the drive has not answered yet
};

class ResourceProvider {
 public:
  virtual ~ResourceProvider() = default;
  // True when either heap figure is known.
  virtual bool SystemHeapInfo(HeapFigures& heaps) = 0;
  // Free memory in bytes.
  virtual bool GetFreeSpace(std::uint64_t& freeBytes) = 0;
  virtual bool MemManInfo(MemoryFigures& memory) = 0;
  // Drive 1 = A .. 26 = Z.
  virtual DiskAnswer DiskFree(int drive, DiskFigures& disk) = 0;
};
