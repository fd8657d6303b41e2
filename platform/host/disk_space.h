// Free space of the drives. A drive whose directory lies on this machine's own disks or memory
// (as the kernel's mount table tells) is measured where the caller runs; any other drive, on a
// network or FUSE mount that may hang, off the caller's thread: such a drive holds up its own
// worker, never the caller. Each such drive has one worker, started at its first question. A drive
// that answers is asked again at once, so that the next question (a second later, on the bar) finds
// the answer waiting and costs the caller no wait; until that answer is there, its last figures
// stand. A drive without figures (never measured, or not measurable the last time) is asked and
// waited for up to a bound; one that has not answered by then is not asked again until it has.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/host/mount_table.h"

namespace host {

struct DiskSpace {
  std::uint64_t blocks = 0;
  std::uint64_t availableBlocks = 0;  // to an ordinary user
  std::uint64_t blockSize = 0;
};

enum class SpaceAnswer {
  Measured,     // the figures are filled in
  NotMeasured,  // the drive is not mapped, or its directory cannot be measured
  NotYet,       // the drive has never answered, not within the bound either
};

enum class HereAnswer {
  Measured,
  NotMeasured,  // the directory is not there, or cannot be reached
  Elsewhere,    // its path passes a symbolic link, which may lead anywhere: ask a worker
};

// Measures a directory on local mounts without following a symbolic link on its way.
HereAnswer MeasureHere(const std::string& directory, DiskSpace& space);

class DiskSpaceQueries {
 public:
  // Measures a host directory; true when it could. Runs on a drive's worker, or where the caller
  // runs for a drive on local mounts.
  using Measure = std::function<bool(const std::string& directory, DiskSpace& space)>;

  // By default directories are measured with statvfs; mountTable is the mount table that tells
  // local drives from the others.
  explicit DiskSpaceQueries(std::chrono::milliseconds bound = std::chrono::milliseconds(50),
                            Measure measure = nullptr,
                            std::string mountTable = "/proc/self/mountinfo");
  // Workers still waiting on a drive are left to end with the process.
  ~DiskSpaceQueries();
  DiskSpaceQueries(const DiskSpaceQueries&) = delete;
  DiskSpaceQueries& operator=(const DiskSpaceQueries&) = delete;

  // Drive 1 = A .. 26 = Z. A local drive is measured now; for another the figures come from
  // the answer waiting since the last question, or are the last figures while that answer is
  // on its way, else come from a fresh answer.
  SpaceAnswer Ask(int drive, DiskSpace& space);

  struct Worker;

 private:
  std::chrono::milliseconds bound_;
  Measure measure_;  // null: the platform's own
  MountTable mounts_;
  std::shared_ptr<Worker> workers_[27];
};

}  // namespace host
