// Free space of the drives, measured off the caller's thread: a drive on a network or FUSE mount
// that hangs holds up its own worker, never the caller. Each drive has one worker, started at
// its first question; the caller waits for the answer up to a bound, and a drive that has not
// answered by then is not asked again until it has.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace host {

struct DiskSpace {
  std::uint64_t blocks = 0;
  std::uint64_t availableBlocks = 0;  // to an ordinary user
  std::uint64_t blockSize = 0;
};

enum class SpaceAnswer {
  Measured,     // the figures are filled in
  NotMeasured,  // the drive is not mapped, or its directory cannot be measured
  NotYet,       // the drive has not answered within the bound; asked again once it has
};

class DiskSpaceQueries {
 public:
  // Measures a host directory; true when it could. Runs on a drive's worker.
  using Measure = std::function<bool(const std::string& directory, DiskSpace& space)>;

  // By default directories are measured with statvfs.
  explicit DiskSpaceQueries(std::chrono::milliseconds bound = std::chrono::milliseconds(50),
                            Measure measure = nullptr);
  // Workers still waiting on a drive are left to end with the process.
  ~DiskSpaceQueries();
  DiskSpaceQueries(const DiskSpaceQueries&) = delete;
  DiskSpaceQueries& operator=(const DiskSpaceQueries&) = delete;

  // Drive 1 = A .. 26 = Z. An answer that came after its bound is given at the next question,
  // and the drive is asked afresh at the one after.
  SpaceAnswer Ask(int drive, DiskSpace& space);

  struct Worker;

 private:
  std::chrono::milliseconds bound_;
  Measure measure_;
  std::shared_ptr<Worker> workers_[27];
};

}  // namespace host
