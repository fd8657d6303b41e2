// The sampler's figures on Linux. Free memory is MemAvailable against MemTotal plus SwapTotal;
// a drive is its mapped directory as statvfs sees it, measured off the bar's thread unless the
// mount table shows it on local file systems; the two heaps stand for pools whose exhaustion
// stops programs here: the display's clients against the most it serves (GDI; where the
// display cannot count them, the system-wide file-handle table, if its limit is finite) and
// the process and thread table (User). A file of /proc that cannot be read, or a drive that is
// not mapped or cannot be measured, makes its query report failure. The files of /proc are
// kept open and read with one pread each.
#pragma once

#include <chrono>
#include <string>

#include "infobar/resource_provider.h"
#include "platform/host/disk_space.h"
#include "platform/host/kept_open_file.h"

class LinuxResources : public ResourceProvider {
 public:
  // procRoot: where the proc file system is mounted; tests give a directory of their own, and
  // a way of measuring drives.
  explicit LinuxResources(std::string procRoot = "/proc",
                          host::DiskSpaceQueries::Measure measure = nullptr,
                          std::chrono::milliseconds driveBound = std::chrono::milliseconds(50));

  // The process and thread table's limits are read at the first sample and again after this
  // many.
  static constexpr int LimitSamples = 60;

  bool SystemHeapInfo(HeapFigures& heaps) override;
  bool GetFreeSpace(std::uint64_t& freeBytes) override;
  bool MemManInfo(MemoryFigures& memory) override;
  DiskAnswer DiskFree(int drive, DiskFigures& disk) override;

 private:
  host::KeptOpenFile meminfo_;
  host::KeptOpenFile fileNr_;
  host::KeptOpenFile threadsMax_;
  host::KeptOpenFile pidMax_;
  host::KeptOpenFile loadavg_;
  host::DiskSpaceQueries drives_;
  bool ThreadLimit(std::uint64_t& limit);
  std::uint64_t threadLimit_ = 0;
  bool limitKnown_ = false;
  int samplesOfLimit_ = 0;
};
