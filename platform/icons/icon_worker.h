// A thread of its own that finds and reads the icons: the theme is searched and the files
// decoded there, never on the bar's drawing, and what it made is kept for as long as it runs.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host/program_search.h"
#include "platform/icons/icon_decode.h"
#include "platform/icons/icon_theme.h"
#include "platform/icons/svg_helper.h"
#include "platform/win/types.h"

namespace icons {

class IconWorker {
 public:
  // Icons of size pixels from this theme; ready is called on the worker's thread after each icon
  // it settled (found and read, or found to be none).
  IconWorker(int size, ThemeDirs dirs, std::string userTheme, void (*ready)());
  ~IconWorker();
  IconWorker(const IconWorker&) = delete;
  IconWorker& operator=(const IconWorker&) = delete;

  // The program the icon stands for, read from its command line on the caller's side.
  void Request(HICON icon, host::Program program);
  // Whether the icon is settled, and its pixels if it has any (null for none).
  bool Settled(HICON icon, std::shared_ptr<const IconPixels>& pixels);
  int Size() const { return size_; }

 private:
  void Run();

  const int size_;
  IconTheme theme_;  // the worker's thread alone uses these two
  SvgHelper svg_;
  void (*ready_)();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<HICON, host::Program>> queue_;
  std::map<HICON, std::shared_ptr<const IconPixels>> settled_;
  // Icons of the same file are read once.
  std::map<std::string, std::shared_ptr<const IconPixels>> byFile_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace icons
