// Drops files on the window at a point of the screen, the way a file manager does it over XDND:
// text/uri-list with percent-encoded file:// URIs, one per line, CRLF separated.
//
// Usage: kv_e2e_xdnd_drop [--display D] [--timeout MS] X Y FILE...
//        kv_e2e_xdnd_drop [--display D] [--timeout MS] X Y --text TEXT
// X and Y are root coordinates. --text sends TEXT itself as the uri-list, for drops of things
// that are not local files. The timeout holds for each wait (status, the data request, finish).
// Exit code: 0 the target accepted the drop and finished it, 1 usage or display error, 2 no
// XDND-aware window at the point, 3 the target refused the drop (in its status, or in its
// XdndFinished of version 5), 4 the target did not answer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The ceiling for the version spoken. Run takes the lower of this and what the target announces,
// so a target at 4 gets 4 and one at 7 gets 5.
constexpr long OwnVersion = 5;
constexpr long OldestVersion = 3;  // the first with XdndPosition's action and time

enum Exit { Accepted = 0, UsageError = 1, NoTarget = 2, Refused = 3, NoAnswer = 4 };

// Interned with only_if_exists False, so each atom is created when no client has used its name
// yet, and none of them can be mistaken for a missing property or type.
struct Atoms {
  Atom aware, proxy, enter, position, status, leave, drop, finished, selection, typeList,
      actionCopy, uriList, targets;

  explicit Atoms(Display* d)
      : aware(XInternAtom(d, "XdndAware", False)),
        proxy(XInternAtom(d, "XdndProxy", False)),
        enter(XInternAtom(d, "XdndEnter", False)),
        position(XInternAtom(d, "XdndPosition", False)),
        status(XInternAtom(d, "XdndStatus", False)),
        leave(XInternAtom(d, "XdndLeave", False)),
        drop(XInternAtom(d, "XdndDrop", False)),
        finished(XInternAtom(d, "XdndFinished", False)),
        selection(XInternAtom(d, "XdndSelection", False)),
        typeList(XInternAtom(d, "XdndTypeList", False)),
        actionCopy(XInternAtom(d, "XdndActionCopy", False)),
        uriList(XInternAtom(d, "text/uri-list", False)),
        targets(XInternAtom(d, "TARGETS", False)) {}
};

// What the command line asks for. A null display lets XOpenDisplay fall back on DISPLAY, and data
// is the finished payload, sent byte for byte.
struct Options {
  const char* display = nullptr;
  int timeoutMs = 5000;
  int x = 0;
  int y = 0;
  std::string data;
};

// Bytes that stay as they are in a URI. The slash is among them so that the path keeps its
// separators. strchr also matches the terminating zero, but c is never 0 here, since the paths
// come from C strings.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::strchr("-._~/", c) != nullptr;
}

std::string FileUri(const std::string& path) {
  std::string absolute = path;
  if (absolute.empty() || absolute[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr) absolute = std::string(cwd) + "/" + path;
  }
  std::string uri = "file://";
  // Unsigned, because the escape works on bytes: an é in UTF-8 gives %C3%A9, where a signed char
  // would be widened to a negative int and print as FFFFFFC3.
  for (unsigned char c : absolute) {
    if (Unreserved(c)) {
      uri += char(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

// Takes the whole text or nothing: "", "12x", "-1" and "65536" fail and leave value as it was. The
// upper limit also keeps a coordinate within the 16 bits it has in XdndPosition.
bool ParseNumber(const char* text, int& value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < 0 || parsed > 65535) return false;
  value = int(parsed);
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  int k = 1;
  // Options come in pairs before the coordinates, and k + 1 < argc guarantees that the value
  // exists. The first argument without two dashes ends the loop, so "-5" is read as X and fails
  // there.
  for (; k + 1 < argc && argv[k][0] == '-' && argv[k][1] == '-'; k += 2) {
    if (std::strcmp(argv[k], "--display") == 0) {
      options.display = argv[k + 1];
    } else if (std::strcmp(argv[k], "--timeout") == 0) {
      if (!ParseNumber(argv[k + 1], options.timeoutMs)) return false;
    } else {
      return false;
    }
  }
  // X, Y and at least one more argument must remain: for "10 20 f", argc is 4 and k is 1, which
  // leaves exactly 3.
  if (argc - k < 3 || !ParseNumber(argv[k], options.x) || !ParseNumber(argv[k + 1], options.y)) {
    return false;
  }
  k += 2;
  // Recognised only right after the coordinates, with exactly one argument behind it. TEXT gets no
  // CRLF added.
  if (std::strcmp(argv[k], "--text") == 0) {
    if (argc - k != 2) return false;
    options.data = argv[k + 1];
    return true;
  }
  for (; k < argc; ++k) options.data += FileUri(argv[k]) + "\r\n";
  return true;
}

// The XDND version a window announces, 0 when it takes no drops.
long AwareVersion(Display* display, const Atoms& atoms, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* value = nullptr;
  long version = 0;
  if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False, XA_ATOM, &type, &format, &count,
                         &remaining, &value) == Success &&
      type == XA_ATOM && format == 32 && count == 1) {
    // Xlib hands out format 32 items as longs, also where a long has 64 bits, so the value is read
    // as a long and not as a 32-bit integer.
    version = reinterpret_cast<long*>(value)[0];
  }
  // A property of the wrong type or length can still come with a buffer, so it is freed whether or
  // not the checks above passed.
  if (value != nullptr) XFree(value);
  return version;
}

// Where the messages for a window go: its XdndProxy when it names one, else the window.
Window ProxyOf(Display* display, const Atoms& atoms, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* value = nullptr;
  // Stays the answer when the property is missing or malformed.
  Window proxy = window;
  if (XGetWindowProperty(display, window, atoms.proxy, 0, 1, False, XA_WINDOW, &type, &format,
                         &count, &remaining, &value) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    proxy = reinterpret_cast<Window*>(value)[0];
  }
  if (value != nullptr) XFree(value);
  return proxy;
}

// Walks down from the root along the windows under the point until one is XDND-aware: the
// top-level window itself, or the client window inside a window manager's frame.
Window TargetAt(Display* display, const Atoms& atoms, int x, int y, long& version) {
  Window root = DefaultRootWindow(display);
  Window current = root;
  // The bound ends the search in a deep tree; each level costs round trips to the server.
  for (int depth = 0; depth < 16; ++depth) {
    int localX = 0, localY = 0;
    Window child = None;
    // The point is translated from the root each time, so x and y stay root coordinates at every
    // level. child is the window under the point directly inside current, and None means there is
    // nothing further down.
    if (!XTranslateCoordinates(display, root, current, x, y, &localX, &localY, &child) ||
        child == None) {
      return None;
    }
    current = child;
    version = AwareVersion(display, atoms, current);
    // The outermost window that qualifies wins. One that announces less than version 3 is passed
    // over, and the walk goes on inside it. version is meaningful only when a window is returned.
    if (version >= OldestVersion) return current;
  }
  return None;
}

// The source side of one drop. Run sends the messages in order, WaitFor pumps events in between,
// and Handle turns the answers into the flags Run decides by. The flags are never reset, so an
// object serves a single Run. The options are held by reference and must outlive it.
class DropSource {
 public:
  DropSource(Display* display, const Options& options)
      : display_(display), atoms_(display), options_(options) {
    // Never mapped: it exists to own the selection and to be the address that answers come back
    // to.
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    // ServerTime waits for a PropertyNotify on this window and would block forever without this
    // mask. Client messages and selection requests arrive without one.
    XSelectInput(display, window_, PropertyChangeMask);
    XChangeProperty(display, window_, atoms_.typeList, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atoms_.uriList), 1);
  }

  int Run() {
    target_ = TargetAt(display_, atoms_, options_.x, options_.y, version_);
    if (target_ == None) {
      std::fprintf(stderr, "no XDND-aware window at %d,%d\n", options_.x, options_.y);
      return NoTarget;
    }
    // From here on version_ is the agreed version, used in XdndEnter and in judging XdndFinished.
    version_ = std::min(version_, OwnVersion);
    messagesTo_ = ProxyOf(display_, atoms_, target_);
    time_ = ServerTime();
    XSetSelectionOwner(display_, atoms_.selection, window_, time_);
    // XSetSelectionOwner reports nothing, and the server ignores a request whose time is out of
    // date, so the owner is asked for. Without ownership the target's data request would never get
    // here.
    if (XGetSelectionOwner(display_, atoms_.selection) != window_) {
      std::fprintf(stderr, "could not own XdndSelection\n");
      return UsageError;
    }

    // The version sits in the top byte: 5 << 24 is 0x05000000. The clear lowest bit says that the
    // types are in the message itself, here one of three places.
    Send(atoms_.enter, version_ << 24, long(atoms_.uriList), None, None);
    // X goes in the upper 16 bits and Y in the lower: 300,200 becomes 0x012C00C8.
    Send(atoms_.position, 0, (long(options_.x) << 16) | options_.y, long(time_),
         long(atoms_.actionCopy));
    // The drop may follow only once a status has come. On silence or refusal XdndLeave ends the
    // visit, so the target does not keep waiting for a drop.
    if (!WaitFor([this] { return statusSeen_; }, "XdndStatus")) {
      Send(atoms_.leave, 0, 0, 0, 0);
      return NoAnswer;
    }
    if (!accepted_) {
      Send(atoms_.leave, 0, 0, 0, 0);
      std::fprintf(stderr, "the target refused the drop\n");
      return Refused;
    }
    Send(atoms_.drop, 0, long(time_), 0, 0);
    // The target asks for the data during this wait, and Handle answers it from inside the loop.
    if (!WaitFor([this] { return finished_; }, "XdndFinished")) return NoAnswer;
    if (!dataSent_) {
      std::fprintf(stderr, "the target finished without asking for the data\n");
      return Refused;
    }
    // The accepted bit of XdndFinished exists from version 5 on; with an older target a clear bit
    // means nothing.
    if (version_ >= 5 && !finishedTaken_) {
      std::fprintf(stderr, "the target finished, refusing the drop\n");
      return Refused;
    }
    return Accepted;
  }

 private:
  // A timestamp of the server's own, taken from the PropertyNotify of an empty append.
  Time ServerTime() {
    // Appending nothing leaves the property's content alone but still makes the server send a
    // PropertyNotify with its current time.
    XChangeProperty(display_, window_, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display_, window_, PropertyChangeMask, &event);
    return event.xproperty.time;
  }

  // The first data field always names the source window. The event's window stays the target even
  // when a proxy receives the message, so that the proxy knows whom it is for.
  void Send(Atom message, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display_;
    event.xclient.window = target_;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(window_);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display_, messagesTo_, False, NoEventMask, &event);
    XFlush(display_);
  }

  template <typename Done>
  bool WaitFor(Done done, const char* what) {
    // Set once per wait, so unrelated events cannot stretch the timeout.
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options_.timeoutMs);
    int fd = ConnectionNumber(display_);
    while (!done()) {
      // The queue is emptied before select, since Xlib may already have read events off the
      // socket, which would then stay quiet. Events behind the awaited one are left for the next
      // wait.
      while (XPending(display_) > 0 && !done()) {
        XEvent event;
        XNextEvent(display_, &event);
        Handle(event);
      }
      if (done()) break;
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        std::fprintf(stderr, "timed out waiting for %s\n", what);
        return false;
      }
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      // Split into seconds and microseconds: 2500000 becomes 2 and 500000. Whether select ends by
      // data, timeout or a signal, the loop checks the queue and the deadline again.
      timeval slice{long(left.count() / 1000000), long(left.count() % 1000000)};
      select(fd + 1, &readable, nullptr, nullptr, &slice);
    }
    return true;
  }

  void Handle(const XEvent& event) {
    // Answers that name another window are ignored; behind a proxy too, the target names itself
    // here.
    if (event.type == ClientMessage && Window(event.xclient.data.l[0]) == target_) {
      if (event.xclient.message_type == atoms_.status) {
        statusSeen_ = true;
        accepted_ = (event.xclient.data.l[1] & 1) != 0;
      } else if (event.xclient.message_type == atoms_.finished) {
        finished_ = true;
        finishedTaken_ = (event.xclient.data.l[1] & 1) != 0;
      }
    } else if (event.type == SelectionRequest) {
      // Served in either wait, as a target may want the data before it sends its status.
      AnswerRequest(event.xselectionrequest);
    }
  }

  // Every request gets a SelectionNotify, since the requestor waits for one. Its property stays
  // None, meaning refused, unless one of the branches below has stored something.
  void AnswerRequest(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display_;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // An old requestor may leave the property out; the target then names it.
    Atom property = request.property != None ? request.property : request.target;
    reply.xselection.property = None;
    if (request.selection == atoms_.selection && request.target == atoms_.uriList) {
      // Stored before the reply goes out, because the requestor reads the property as soon as it
      // is notified.
      XChangeProperty(display_, request.requestor, property, atoms_.uriList, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(options_.data.data()),
                      int(options_.data.size()));
      reply.xselection.property = property;
      dataSent_ = true;
    } else if (request.selection == atoms_.selection && request.target == atoms_.targets) {
      Atom offered[] = {atoms_.targets, atoms_.uriList};
      // Atom is as wide as a long, which is what Xlib expects for format 32 data.
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
      reply.xselection.property = property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  Display* display_;
  Atoms atoms_;
  const Options& options_;
  Window window_ = None;
  Window target_ = None;
  Window messagesTo_ = None;
  long version_ = 0;
  Time time_ = CurrentTime;
  bool statusSeen_ = false;
  bool accepted_ = false;
  bool finished_ = false;
  bool finishedTaken_ = false;
  bool dataSent_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--display D] [--timeout MS] X Y FILE...\n"
                 "       %s [--display D] [--timeout MS] X Y --text TEXT\n",
                 argv[0], argv[0]);
    return UsageError;
  }
  Display* display = XOpenDisplay(options.display);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return UsageError;
  }
  int result = DropSource(display, options).Run();
  // Closing the connection also destroys the source window and gives up the selection, which is
  // why it comes after Run has waited for the target.
  XCloseDisplay(display);
  return result;
}
