// Free space of the drives, measured off the caller's thread: a drive on a network or FUSE mount
// that hangs holds up its own worker, never the caller. Each drive has one worker, started at
// its first question. A drive that answers is asked again at once, so that the next question
// (a second later, on the bar) finds the answer waiting and costs the caller no wait; until
// that answer is there, its last figures stand. A drive without figures (never measured, or
// not measurable the last time) is asked and waited for up to a bound; one that has not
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
  NotYet,       // the drive has never answered, not within the bound either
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

  // Drive 1 = A .. 26 = Z. The figures come from the answer waiting since the last question,
  // or are the last figures while that answer is on its way, else come from a fresh answer.
  SpaceAnswer Ask(int drive, DiskSpace& space);

  struct Worker;

 private:
  std::chrono::milliseconds bound_;
  Measure measure_;
  std::shared_ptr<Worker> workers_[27];
};

}  // namespace host
