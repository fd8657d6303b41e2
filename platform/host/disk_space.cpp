#include "platform/host/disk_space.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <signal.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/host/drive_map.h"

namespace host {

// What a drive's caller and its worker share; it lives as long as either of them.
struct DiskSpaceQueries::Worker {
  enum class Stage { Idle, Asked, Answered };

  std::mutex lock;
  std::condition_variable changed;
  Stage stage = Stage::Idle;
  bool stop = false;
  std::string directory;
  DiskSpace space;
  bool measured = false;
  // The figures last given, while a drive that gave them is asked again.
  DiskSpace last;
  bool hasLast = false;
};

namespace {

bool MeasureWithStatvfs(const std::string& directory, DiskSpace& space) {
  struct statvfs figures;
  if (::statvfs(directory.c_str(), &figures) != 0) return false;
  space.blocks = figures.f_blocks;
  space.availableBlocks = figures.f_bavail;
  space.blockSize = figures.f_frsize;
  return true;
}

void Serve(std::shared_ptr<DiskSpaceQueries::Worker> worker, DiskSpaceQueries::Measure measure) {
  using Stage = DiskSpaceQueries::Worker::Stage;
  std::unique_lock<std::mutex> held(worker->lock);
  for (;;) {
    worker->changed.wait(held, [&] { return worker->stop || worker->stage == Stage::Asked; });
    if (worker->stop) return;
    std::string directory = worker->directory;
    held.unlock();
    DiskSpace space;
    bool measured = measure(directory, space);
    held.lock();
    worker->space = space;
    worker->measured = measured;
    worker->stage = Stage::Answered;
    worker->changed.notify_all();
  }
}

// A drive measured where the caller runs: an answer on its way from a worker is old by now, and
// the figures stand for a question asked while the next answer is on its way.
void Settle(DiskSpaceQueries::Worker& worker, bool measured, const DiskSpace& space) {
  std::lock_guard<std::mutex> held(worker.lock);
  if (worker.stage == DiskSpaceQueries::Worker::Stage::Answered) {
    worker.stage = DiskSpaceQueries::Worker::Stage::Idle;
  }
  worker.hasLast = measured;
  if (measured) worker.last = space;
}

// A worker takes no signal: they are the bar's to handle.
void StartWorker(std::shared_ptr<DiskSpaceQueries::Worker> worker,
                 const DiskSpaceQueries::Measure& measure) {
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  std::thread(Serve, std::move(worker), measure).detach();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

HereAnswer MeasureHere(const std::string& directory, DiskSpace& space) {
  // No link can stand on the way to the root: one look measures it.
  if (directory == "/") {
    return MeasureWithStatvfs(directory, space) ? HereAnswer::Measured : HereAnswer::NotMeasured;
  }
  open_how how{};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  long fd;
  do {
    fd = ::syscall(SYS_openat2, AT_FDCWD, directory.c_str(), &how, sizeof how);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Gone or out of reach, as a worker would find it too; anything else (a link on the way, a
    // kernel without this call) is the worker's to follow.
    bool gone = errno == ENOENT || errno == ENOTDIR || errno == EACCES;
    return gone ? HereAnswer::NotMeasured : HereAnswer::Elsewhere;
  }
  struct statvfs figures;
  bool measured = ::fstatvfs(int(fd), &figures) == 0;
  ::close(int(fd));
  if (!measured) return HereAnswer::NotMeasured;
  space.blocks = figures.f_blocks;
  space.availableBlocks = figures.f_bavail;
  space.blockSize = figures.f_frsize;
  return HereAnswer::Measured;
}

DiskSpaceQueries::DiskSpaceQueries(std::chrono::milliseconds bound, Measure measure,
                                   std::string mountTable)
    : bound_(bound), measure_(std::move(measure)), mounts_(std::move(mountTable)) {}

DiskSpaceQueries::~DiskSpaceQueries() {
  for (auto& worker : workers_) {
    if (!worker) continue;
    std::lock_guard<std::mutex> held(worker->lock);
    worker->stop = true;
    worker->changed.notify_all();
  }
}

SpaceAnswer DiskSpaceQueries::Ask(int drive, DiskSpace& space) {
  if (drive < FirstDrive || drive > LastDrive) return SpaceAnswer::NotMeasured;
  std::string root = DriveRoot(drive);
  if (root.empty()) return SpaceAnswer::NotMeasured;

  std::shared_ptr<Worker>& worker = workers_[drive];
  if (mounts_.IsLocal(root)) {
    HereAnswer here = !measure_               ? MeasureHere(root, space)
                      : measure_(root, space) ? HereAnswer::Measured
                                              : HereAnswer::NotMeasured;
    if (here != HereAnswer::Elsewhere) {
      bool measured = here == HereAnswer::Measured;
      if (worker) Settle(*worker, measured, space);
      return measured ? SpaceAnswer::Measured : SpaceAnswer::NotMeasured;
    }
  }

  if (!worker) {
    worker = std::make_shared<Worker>();
    StartWorker(worker, measure_ ? measure_ : Measure(MeasureWithStatvfs));
  }
  std::unique_lock<std::mutex> held(worker->lock);
  auto ask = [&] {
    worker->directory = root;
    worker->stage = Worker::Stage::Asked;
    held.unlock();
    worker->changed.notify_all();
  };
  // Takes the answer; figures are kept for the questions asked while the next is on its way.
  auto take = [&] {
    worker->stage = Worker::Stage::Idle;
    worker->hasLast = worker->measured;
    if (!worker->measured) return SpaceAnswer::NotMeasured;
    worker->last = worker->space;
    space = worker->last;
    ask();
    return SpaceAnswer::Measured;
  };

  if (worker->stage == Worker::Stage::Answered && worker->measured) return take();
  if (worker->stage == Worker::Stage::Asked) {
    if (!worker->hasLast) return SpaceAnswer::NotYet;
    space = worker->last;
    return SpaceAnswer::Measured;
  }
  // The first question, or a drive that could not be measured and may be back: only a fresh
  // answer tells.
  ask();
  held.lock();
  if (!worker->changed.wait_for(held, bound_,
                                [&] { return worker->stage == Worker::Stage::Answered; })) {
    return SpaceAnswer::NotYet;
  }
  return take();
}

}  // namespace host
