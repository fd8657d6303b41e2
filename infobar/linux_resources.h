// The sampler's figures on Linux. Free memory is MemAvailable against MemTotal plus SwapTotal;
// a drive is its mapped directory as statvfs sees it; the two heaps stand for the handle pools
// whose exhaustion stops programs from starting here: the system-wide file-handle table (GDI)
// and the process and thread table (User). A file of /proc that cannot be read, or a drive
// that is not mapped or cannot be measured, makes its query report failure.
#pragma once

#include <string>

#include "infobar/resource_provider.h"

class LinuxResources : public ResourceProvider {
 public:
  // procRoot: where the proc file system is mounted; tests give a directory of their own.
  explicit LinuxResources(std::string procRoot = "/proc");

  bool SystemHeapInfo(HeapFigures& heaps) override;
  bool GetFreeSpace(std::uint64_t& freeBytes) override;
  bool MemManInfo(MemoryFigures& memory) override;
  bool DiskFree(int drive, DiskFigures& disk) override;

 private:
  std::string meminfo_;
  std::string fileNr_;
  std::string threadsMax_;
  std::string pidMax_;
  std::string loadavg_;
};
