/*
 * Applies a minimised or maximised start to programs that were launched with one, by acting on
 * their windows from outside. FollowShowCommand queues the process id, and Poll, on an FLTK
 * timeout, looks for a top-level window owned by that process or a descendant, changes its state
 * and drops the entry. An entry without a window is dropped once its time is up. The timeout runs
 * only while the list has entries. The list has no lock, so both must run on the thread of the
 * FLTK loop.
 */
#include "platform/fltk/show_command_follower.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/user.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double PollSeconds = 0.2;
constexpr auto GiveUpAfter = std::chrono::seconds(15);

// One start still waiting for its window; giveUp is on the steady clock, so setting the system
// time neither shortens nor prolongs the wait.
struct Awaited {
  int processId;
  UINT show;
  Clock::time_point giveUp;
};

std::vector<Awaited>& AwaitedStarts() {
  static std::vector<Awaited> starts;
  return starts;
}

Atom Intern(const char* name) {
  return XInternAtom(fl_display, name, False);
}

// For "1234 (my prog) S 1200 ..." the text after the last ')' yields the state S and the parent
// 1200. A process that has ended has no stat file and gives 0, which ends the walk in
// DescendsFrom.
int ParentOf(int processId) {
  std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  // The name in parentheses may hold blanks; the fields after its closing one are plain.
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(line.substr(close + 1));
  std::string state;
  int parent = 0;
  rest >> state >> parent;
  return parent;
}

// Walks up the parents, so a window opened by a child of a launcher script still counts. The walk
// ends at process 1 or 0, and after 32 steps at the latest.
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
  if (XGetWindowProperty(fl_display, window, Intern("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && count == 1 && format == 32) {
    // Xlib hands out format 32 data as an array of longs, 8 bytes each on 64-bit systems, so
    // reading it as a 32-bit type would be wrong for lists.
    processId = int(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return processId;
}

// The clients of the window manager, or without one the mapped top-level windows.
std::vector<Window> TopLevelWindows() {
  std::vector<Window> windows;
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  Window root = RootWindow(fl_display, fl_screen);
  // A missing property still returns Success, but with format 0, and so leads to the window tree
  // below. An empty client list is accepted as it is.
  if (XGetWindowProperty(fl_display, root, Intern("_NET_CLIENT_LIST"), 0, 4096, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    auto* list = reinterpret_cast<Window*>(data);
    windows.assign(list, list + count);
    XFree(data);
    return windows;
  }
  if (data != nullptr) XFree(data);
  Window rootReturn, parent;
  Window* children = nullptr;
  unsigned int childCount = 0;
  if (XQueryTree(fl_display, root, &rootReturn, &parent, &children, &childCount)) {
    for (unsigned int k = 0; k < childCount; ++k) {
      XWindowAttributes attributes;
      // Override-redirect windows are menus, tooltips and the like, which no window manager
      // handles.
      if (XGetWindowAttributes(fl_display, children[k], &attributes) &&
          attributes.map_state == IsViewable && !attributes.override_redirect) {
        windows.push_back(children[k]);
      }
    }
    if (children != nullptr) XFree(children);
  }
  return windows;
}

void Maximise(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern("_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = long(Intern("_NET_WM_STATE_MAXIMIZED_VERT"));
  event.xclient.data.l[2] = long(Intern("_NET_WM_STATE_MAXIMIZED_HORZ"));
  event.xclient.data.l[3] = 1;
  // The message goes to the root window with these two masks because that is where the window
  // manager listens; it, not this program, changes the state of a mapped window.
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void Apply(Window window, UINT show) {
  if (show == SW_SHOWMAXIMIZED) {
    Maximise(window);
  } else {
    XIconifyWindow(fl_display, window, fl_screen);
  }
  XFlush(fl_display);
}

void Poll(void*) {
  auto& starts = AwaitedStarts();
  std::vector<Window> windows = TopLevelWindows();
  auto now = Clock::now();
  for (auto start = starts.begin(); start != starts.end();) {
    // An entry past its time starts as done, so the loop below leaves at once and the entry is
    // erased without touching a window.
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
  // With the list empty the timeout is not renewed; the next FollowShowCommand starts it again.
  if (!starts.empty()) Fl::repeat_timeout(PollSeconds, Poll);
}

}  // namespace

void FollowShowCommand(int processId, UINT showCommand) {
  bool minimised = showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ||
                   showCommand == SW_SHOWMINNOACTIVE;
  if (fl_display == nullptr || (!minimised && showCommand != SW_SHOWMAXIMIZED)) return;
  auto& starts = AwaitedStarts();
  // Tested before the new entry is added: a list with entries already has a timeout pending, and a
  // second one would double the polling.
  if (starts.empty()) Fl::add_timeout(PollSeconds, Poll);
  starts.push_back(Awaited{processId, showCommand, Clock::now() + GiveUpAfter});
}
