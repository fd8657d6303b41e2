/*
 * Runs a queue of icon requests on one thread: callers add with Request and poll with Settled,
 * while Run finds the file, decodes it, stores the result and calls ready. The mutex guards the
 * queue, both result maps and the stop flag; searching and decoding happen outside it, so callers
 * do not wait for disk or drawing.
 */
#include "platform/icons/icon_worker.h"

#include <chrono>

#include "platform/icons/icon_source.h"

namespace icons {

namespace {

constexpr std::chrono::milliseconds HelperLinger{1000};

}  // namespace

IconWorker::IconWorker(int size, ThemeDirs dirs, std::string userTheme, void (*ready)())
    : size_(size),
      theme_(std::move(dirs), std::move(userTheme)),
      svg_(SvgHelperPath()),
      ready_(ready) {
  // Started in the body, when every member Run touches has been constructed.
  thread_ = std::thread([this] { Run(); });
}

IconWorker::~IconWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so that the change cannot fall between the worker's check and its sleep,
    // which would lose the wake-up. Requests still queued are dropped.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void IconWorker::Request(HICON icon, host::Program program) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (settled_.count(icon) != 0) return;
    queue_.emplace_back(icon, std::move(program));
  }
  wake_.notify_one();
}

bool IconWorker::Settled(HICON icon, std::shared_ptr<const IconPixels>& pixels) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = settled_.find(icon);
  if (found == settled_.end()) return false;
  pixels = found->second;
  return true;
}

void IconWorker::Run() {
  while (true) {
    std::pair<HICON, host::Program> next;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      auto waiting = [this] { return stopping_ || !queue_.empty(); };
      // Nothing has waited for a while: the SVG helper ends and gives its memory back.
      if (svg_.Running() && !wake_.wait_for(lock, HelperLinger, waiting)) {
        // Stop waits for the child process to exit, and callers must not be held up by that.
        lock.unlock();
        svg_.Stop();
        lock.lock();
      }
      wake_.wait(lock, waiting);
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
      // An icon can be queued more than once before it is settled; the later copies end here.
      if (settled_.count(next.first) != 0) continue;
    }
    std::string file = theme_.Find(IconNameOf(next.second), size_);
    std::shared_ptr<const IconPixels> pixels;
    bool known = false;
    if (!file.empty()) {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = byFile_.find(file);
      // A null entry counts as known, so a file that failed to decode is not tried again for
      // another icon.
      known = found != byFile_.end();
      if (known) pixels = found->second;
    }
    if (!file.empty() && !known) {
      auto decoded = std::make_shared<IconPixels>();
      bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
      if (svg ? svg_.Draw(file, size_, *decoded) : DecodeIcon(file, size_, *decoded))
        pixels = decoded;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!file.empty()) byFile_[file] = pixels;
      settled_[next.first] = pixels;
    }
    // Called with the mutex released, so the callback may call Settled.
    if (ready_ != nullptr) ready_();
  }
}

}  // namespace icons
