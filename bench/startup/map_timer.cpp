// Starts a program and reports how long it takes from its exec until a top-level window of the
// given name is mapped and until something is drawn in it, and how much memory the program
// holds a while after that. The same measurement for every program: the map is the MapNotify
// seen on the root window, the first drawing the first time the window's left end holds more
// than one colour.
//
// Usage: kv_map_timer WINDOW_NAME SETTLE_MS PROGRAM [ARGUMENT...]
// Prints "<ms to map> <ms to first drawing> <VmRSS in kB> <Pss in kB>" and ends the program;
// exits 1 on failure. The proportional set size counts a shared library's pages in part, by the
// processes that map them, where the resident set counts them whole.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto MapTimeout = std::chrono::seconds(20);
constexpr auto PaintTimeout = std::chrono::seconds(5);
constexpr int LookedAtWidth = 120;  // where every bar draws its first title

// A window can go away between its MapNotify and the look at its name.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

bool HasName(Display* display, Window window, const char* wanted) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  bool same = std::strcmp(name, wanted) == 0;
  XFree(name);
  return same;
}

pid_t Start(char** argv) {
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv);
    _exit(127);
  }
  return pid;
}

bool StillRunning(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == 0;
}

// Waits for the named window's map; 0 on timeout or when the program ends first.
Window WaitForMap(Display* display, pid_t pid, const char* name) {
  int fd = ConnectionNumber(display);
  Clock::time_point deadline = Clock::now() + MapTimeout;
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && HasName(display, event.xmap.window, name)) {
        return event.xmap.window;
      }
    }
    if (!StillRunning(pid)) return 0;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval slice{0, 10000};
    select(fd + 1, &readable, nullptr, nullptr, &slice);
  }
  return 0;
}

bool HoldsTwoColours(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  int width = std::min(attributes.width, LookedAtWidth);
  XImage* image = XGetImage(display, window, 0, 0, width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  unsigned long first = XGetPixel(image, 0, 0);
  bool two = false;
  for (int y = 0; y < attributes.height && !two; ++y) {
    for (int x = 0; x < width && !two; ++x) two = XGetPixel(image, x, y) != first;
  }
  XDestroyImage(image);
  return two;
}

// Before its first drawing a window shows one colour: the black of the root behind it.
bool WaitForPaint(Display* display, Window window) {
  Clock::time_point deadline = Clock::now() + PaintTimeout;
  while (Clock::now() < deadline) {
    if (HoldsTwoColours(display, window)) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The figure in kB on the line of the /proc file that begins with the label; -1 without one.
long ProcKb(pid_t pid, const char* file, const char* label) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  std::size_t length = std::strlen(label);
  while (std::getline(status, line)) {
    if (line.compare(0, length, label) == 0) return std::atol(line.c_str() + length);
  }
  return -1;
}

void End(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s WINDOW_NAME SETTLE_MS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 1;
  }
  const char* name = argv[1];
  int settleMs = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: no display\n", argv[0]);
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  Clock::time_point started = Clock::now();
  pid_t pid = Start(argv + 3);
  Window window = pid > 0 ? WaitForMap(display, pid, name) : 0;
  if (window == 0) {
    if (pid > 0) End(pid);
    std::fprintf(stderr, "%s: no window \"%s\" was mapped\n", argv[0], name);
    return 1;
  }
  double mapMs = MillisecondsSince(started);
  if (!WaitForPaint(display, window)) {
    End(pid);
    std::fprintf(stderr, "%s: nothing was drawn in \"%s\"\n", argv[0], name);
    return 1;
  }
  double paintMs = MillisecondsSince(started);
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  long rss = ProcKb(pid, "status", "VmRSS:");
  long pss = ProcKb(pid, "smaps_rollup", "Pss:");
  End(pid);
  XCloseDisplay(display);
  std::printf("%.2f %.2f %ld %ld\n", mapMs, paintMs, rss, pss);
  return rss < 0 || pss < 0 ? 1 : 0;
}
