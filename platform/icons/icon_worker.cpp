#include "platform/icons/icon_worker.h"

#include "platform/icons/icon_source.h"

namespace icons {

IconWorker::IconWorker(int size, ThemeDirs dirs, std::string userTheme, void (*ready)())
    : size_(size), theme_(std::move(dirs), std::move(userTheme)), ready_(ready) {
  thread_ = std::thread([this] { Run(); });
}

IconWorker::~IconWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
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
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
      if (settled_.count(next.first) != 0) continue;
    }
    std::string file = theme_.Find(IconNameOf(next.second), size_);
    std::shared_ptr<const IconPixels> pixels;
    bool known = false;
    if (!file.empty()) {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = byFile_.find(file);
      known = found != byFile_.end();
      if (known) pixels = found->second;
    }
    if (!file.empty() && !known) {
      auto decoded = std::make_shared<IconPixels>();
      if (DecodeIcon(file, size_, *decoded)) pixels = decoded;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!file.empty()) byFile_[file] = pixels;
      settled_[next.first] = pixels;
    }
    if (ready_ != nullptr) ready_();
  }
}

}  // namespace icons
