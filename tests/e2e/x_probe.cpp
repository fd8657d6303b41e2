// What xdotool and xprop cannot do for the tests:
//   x_probe close XID           asks a window to close as a window manager does (WM_DELETE_WINDOW).
//   x_probe close-as TYPE XID   sends WM_DELETE_WINDOW in a client message of another TYPE, as
//                               any client could.
//   x_probe move XID X Y W H    moves and sizes a client's frame as a pager does for the user
//                               (_NET_MOVERESIZE_WINDOW, source 2), which a window manager honours
//                               where it would keep a program's own placement out of the struts.
//   x_probe false-source XID    starts a drag on a window from a source that does not exist, named
//                               by an id of that window's own client, as any client could; the
//                               window asks for the source's types and gets an X error.
//   x_probe managed             exits 0 when a window manager runs: a client holds the root's
//                               substructure redirection, whether it announces itself or not.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Window WindowArgument(const char* text) {
  return Window(std::strtoul(text, nullptr, 0));
}

void AskToClose(Display* display, Window window, const char* type = "WM_PROTOCOLS") {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

void MoveAsUser(Display* display, Window window, char** box) {
  constexpr long TopLeftGravity = NorthWestGravity, AllFour = 0xF << 8, FromUser = 2 << 12;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = TopLeftGravity | AllFour | FromUser;
  for (int k = 0; k < 4; ++k) event.xclient.data.l[k + 1] = std::strtol(box[k], nullptr, 0);
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Xvfb and Xorg give each client ids under a 21-bit mask; this one is near its top.
void DragFromFalseSource(Display* display, Window window) {
  constexpr unsigned long ClientMask = 0x1FFFFF;
  Window falseSource = (window & ~ClientMask) | 0x1FFFF0;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "XdndEnter", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(falseSource);
  event.xclient.data.l[1] = (5L << 24) | 1;  // more than three types: on the source's list
  XSendEvent(display, window, False, NoEventMask, &event);
}

// Holds Alt with the key, as a window manager holds the keys of its own bindings, until killed.
int HoldAltKey(Display* display, const char* key) {
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
  if (code == 0) return 2;
  XGrabKey(display, code, Mod1Mask, DefaultRootWindow(display), False, GrabModeAsync,
           GrabModeAsync);
  XSync(display, False);
  std::printf("held\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
  bool closeAs = argc == 4 && std::strcmp(argv[1], "close-as") == 0;
  bool move = argc == 7 && std::strcmp(argv[1], "move") == 0;
  bool hold = argc == 3 && std::strcmp(argv[1], "hold-alt-key") == 0;
  bool falseSource = argc == 3 && std::strcmp(argv[1], "false-source") == 0;
  bool managed = argc == 2 && std::strcmp(argv[1], "managed") == 0;
  if (!close && !closeAs && !move && !hold && !falseSource && !managed) {
    std::fprintf(stderr,
                 "usage: x_probe close XID | x_probe close-as TYPE XID | x_probe move XID X Y W H"
                 " | x_probe hold-alt-key KEY | x_probe false-source XID | x_probe managed\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  if (hold) return HoldAltKey(display, argv[2]);
  if (managed) {
    XWindowAttributes root{};
    bool held = XGetWindowAttributes(display, DefaultRootWindow(display), &root) != 0 &&
                (root.all_event_masks & SubstructureRedirectMask) != 0;
    XCloseDisplay(display);
    return held ? 0 : 1;
  }
  if (close) AskToClose(display, WindowArgument(argv[2]));
  if (closeAs) AskToClose(display, WindowArgument(argv[3]), argv[2]);
  if (move) MoveAsUser(display, WindowArgument(argv[2]), argv + 3);
  if (falseSource) DragFromFalseSource(display, WindowArgument(argv[2]));
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
