#include "platform/desktop/show_command_follower.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <chrono>

#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/x11_window_manager.h"
#include "platform/host/bounded_read.h"
#include "platform/win/user.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double PollSeconds = 0.2;
constexpr auto GiveUpAfter = std::chrono::seconds(15);

struct Awaited {
  int processId;
  UINT show;
  Clock::time_point giveUp;
};

std::vector<Awaited>& AwaitedStarts() {
  static std::vector<Awaited> starts;
  return starts;
}

int ParentOf(int processId) {
  std::string line;
  if (!host::ReadProcFile("/proc/" + std::to_string(processId) + "/stat", 4096, line)) return 0;
  line = line.substr(0, line.find('\n'));
  // The name in parentheses may hold blanks; the fields after its closing one are plain.
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(line.substr(close + 1));
  std::string state;
  int parent = 0;
  rest >> state >> parent;
  return parent;
}

bool DescendsFrom(int processId, int ancestor) {
  for (int step = 0; processId > 1 && step < 32; ++step) {
    if (processId == ancestor) return true;
    processId = ParentOf(processId);
  }
  return false;
}

int ProcessOfWindow(Window window) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  int processId = 0;
  if (XGetWindowProperty(fl_display, window, x11wm::Intern("_NET_WM_PID"), 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && count == 1 && format == 32) {
    processId = int(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return processId;
}

void Apply(Window window, UINT show) {
  if (show == SW_SHOWMAXIMIZED) {
    x11wm::ChangeState(window, true, "_NET_WM_STATE_MAXIMIZED_VERT",
                       "_NET_WM_STATE_MAXIMIZED_HORZ");
  } else {
    XIconifyWindow(fl_display, window, fl_screen);
  }
  XFlush(fl_display);
}

void Poll(void*) {
  auto& starts = AwaitedStarts();
  std::vector<Window> windows = x11wm::ClientWindows();
  auto now = Clock::now();
  for (auto start = starts.begin(); start != starts.end();) {
    bool done = now > start->giveUp;
    for (Window window : windows) {
      if (done) break;
      int owner = ProcessOfWindow(window);
      if (owner > 0 && DescendsFrom(owner, start->processId)) {
        Apply(window, start->show);
        done = true;
      }
    }
    start = done ? starts.erase(start) : start + 1;
  }
  if (!starts.empty()) Fl::repeat_timeout(PollSeconds, Poll);
}

}  // namespace

void FollowShowCommand(int processId, UINT showCommand) {
  bool minimised = showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ||
                   showCommand == SW_SHOWMINNOACTIVE;
  if (fl_display == nullptr || (!minimised && showCommand != SW_SHOWMAXIMIZED)) return;
  auto& starts = AwaitedStarts();
  if (starts.empty()) Fl::add_timeout(PollSeconds, Poll);
  starts.push_back(Awaited{processId, showCommand, Clock::now() + GiveUpAfter});
}
