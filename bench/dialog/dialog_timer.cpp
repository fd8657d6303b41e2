// Clicks where the pointer rests and reports how long it takes from the click until a window
// is mapped and until something is drawn in its top left corner. The click is xdotool's; its moment
// is the raw button press the server reports to every client that asks (XInput 2), so xdotool's own
// start is not counted. The window is the next top-level one mapped with the given name, or with
// --popup the next override-redirect one without a name (a menu). Drawn: the window holds more
// than one colour, where before its first drawing it shows the black root behind it.
//
// Usage: kv_dialog_timer (--name NAME | --popup)
// Prints "<ms to map> <ms to drawn> <window id> <x> <y> <width> <height>"; exits 1 on failure.
//
// With --key KEY WINDOW it presses the key instead (xdotool's, timed from the raw key press) and
// reports how long it takes until the window's picture changed: the control the key changed is
// drawn again. Prints "<ms to repainted>".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Timeout = std::chrono::seconds(10);
constexpr int LookedAtSide = 120;  // the top left corner: text in a menu and in a dialog

// A window can go away between its MapNotify and the look at it.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

bool Wanted(Display* display, Window window, const char* name) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  char* found = nullptr;
  bool named = XFetchName(display, window, &found) != 0 && found != nullptr;
  bool same = named && name != nullptr && std::strcmp(found, name) == 0;
  if (found != nullptr) XFree(found);
  if (name == nullptr) return attributes.override_redirect && !named;
  return same;
}

// Starts xdotool's click without waiting for it: the press is seen while xdotool ends.
pid_t StartClick() {
  pid_t pid = fork();
  if (pid == 0) {
    execlp("xdotool", "xdotool", "click", "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

pid_t StartKey(const char* key) {
  pid_t pid = fork();
  if (pid == 0) {
    execlp("xdotool", "xdotool", "key", key, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

bool Ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Waits for the next event that `match` accepts; false on timeout.
template <typename Match>
bool WaitForEvent(Display* display, Clock::time_point deadline, Match match) {
  int fd = ConnectionNumber(display);
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      bool matched = match(event);
      if (event.xcookie.type == GenericEvent) XFreeEventData(display, &event.xcookie);
      if (matched) return true;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval slice{0, 10000};
    select(fd + 1, &readable, nullptr, nullptr, &slice);
  }
  return false;
}

bool HoldsTwoColours(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  unsigned long first = XGetPixel(image, 0, 0);
  bool two = false;
  for (int y = 0; y < attributes.height && !two; ++y) {
    for (int x = 0; x < attributes.width && !two; ++x) two = XGetPixel(image, x, y) != first;
  }
  XDestroyImage(image);
  return two;
}

// The window's pixels, row by row; empty when it cannot be read.
std::vector<unsigned long> Picture(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return {};
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<unsigned long> pixels;
  pixels.reserve(std::size_t(attributes.width) * std::size_t(attributes.height));
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) pixels.push_back(XGetPixel(image, x, y));
  }
  XDestroyImage(image);
  return pixels;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Fail(const char* what) {
  std::fprintf(stderr, "kv_dialog_timer: %s\n", what);
  return 1;
}

}  // namespace

int TimeKey(const char* key, Window window);

int main(int argc, char** argv) {
  const char* name = nullptr;
  if (argc == 4 && std::strcmp(argv[1], "--key") == 0) {
    return TimeKey(argv[2], Window(std::strtoul(argv[3], nullptr, 0)));
  }
  if (argc == 3 && std::strcmp(argv[1], "--name") == 0) {
    name = argv[2];
  } else if (!(argc == 2 && std::strcmp(argv[1], "--popup") == 0)) {
    std::fprintf(stderr, "usage: %s (--name NAME | --popup)\n", argv[0]);
    return 1;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return Fail("no display");
  int opcode = 0, firstEvent = 0, firstError = 0;
  int major = 2, minor = 2;  // raw events reach every client from 2.1 on
  if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    return Fail("the server has no XInput 2");
  }
  XSetErrorHandler(IgnoreErrors);
  Window root = DefaultRootWindow(display);
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawButtonPress);
  XIEventMask mask{XIAllDevices, int(sizeof bits), bits};
  XISelectEvents(display, root, &mask, 1);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  pid_t clicker = StartClick();
  if (clicker < 0) return Fail("xdotool could not be started");
  Clock::time_point deadline = Clock::now() + Timeout;
  bool pressed = WaitForEvent(display, deadline, [&](XEvent& event) {
    return event.xcookie.type == GenericEvent && event.xcookie.extension == opcode &&
           XGetEventData(display, &event.xcookie) && event.xcookie.evtype == XI_RawButtonPress;
  });
  if (!pressed) {
    Ended(clicker);
    return Fail("the click was not seen");
  }
  Clock::time_point clicked = Clock::now();

  Window window = 0;
  bool mapped = WaitForEvent(display, deadline, [&](XEvent& event) {
    if (event.type != MapNotify || !Wanted(display, event.xmap.window, name)) return false;
    window = event.xmap.window;
    return true;
  });
  if (!mapped) return Fail("no such window was mapped");
  double mapMs = MillisecondsSince(clicked);
  bool drawn = false;
  while (!drawn && Clock::now() < deadline) {
    drawn = HoldsTwoColours(display, window);
    if (!drawn) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!drawn) return Fail("nothing was drawn in the window");
  double drawnMs = MillisecondsSince(clicked);

  if (!Ended(clicker)) return Fail("xdotool click failed");
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  std::printf("%.2f %.2f 0x%lx %d %d %d %d\n", mapMs, drawnMs, window, attributes.x, attributes.y,
              attributes.width, attributes.height);
  XCloseDisplay(display);
  return 0;
}

int TimeKey(const char* key, Window window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return Fail("no display");
  int opcode = 0, firstEvent = 0, firstError = 0;
  int major = 2, minor = 2;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    return Fail("the server has no XInput 2");
  }
  XSetErrorHandler(IgnoreErrors);
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XIEventMask mask{XIAllDevices, int(sizeof bits), bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XSync(display, False);
  std::vector<unsigned long> before = Picture(display, window);
  if (before.empty()) return Fail("the window cannot be read");

  pid_t presser = StartKey(key);
  if (presser < 0) return Fail("xdotool could not be started");
  Clock::time_point deadline = Clock::now() + Timeout;
  bool pressed = WaitForEvent(display, deadline, [&](XEvent& event) {
    return event.xcookie.type == GenericEvent && event.xcookie.extension == opcode &&
           XGetEventData(display, &event.xcookie) && event.xcookie.evtype == XI_RawKeyPress;
  });
  if (!pressed) {
    Ended(presser);
    return Fail("the key was not seen");
  }
  Clock::time_point keyed = Clock::now();
  bool changed = false;
  while (!changed && Clock::now() < deadline) {
    std::vector<unsigned long> now = Picture(display, window);
    changed = !now.empty() && now != before;
    if (!changed) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!changed) return Fail("the window did not change");
  double repaintedMs = MillisecondsSince(keyed);
  if (!Ended(presser)) return Fail("xdotool key failed");
  std::printf("%.2f\n", repaintedMs);
  XCloseDisplay(display);
  return 0;
}
