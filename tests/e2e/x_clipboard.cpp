// What a user's other programs do around a paste, for the end-to-end tests:
//   x_clipboard offer TEXT   owns the clipboard (and the primary selection) with the UTF-8 TEXT,
//                            as a program the user copied from does; prints "offering" once it
//                            owns them, and serves requests until its standard input closes.
//   x_clipboard bells        listens for the display's bells (XKB's bell notifications):
//                            prints "listening" once it listens, then "bell" for each bell,
//                            until its standard input closes.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Hands every event to the handler until standard input closes.
void ServeUntilInputCloses(Display* display, const std::function<void(XEvent&)>& handle) {
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      handle(event);
    }
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) return;
    if (waits[0].revents != 0) {
      char buffer[64];
      if (read(STDIN_FILENO, buffer, sizeof buffer) > 0) continue;
      // What the server sent before the end is still handled.
      XSync(display, False);
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
      }
      return;
    }
  }
}

void Answer(Display* display, const XSelectionRequestEvent& request, const char* text) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom targets = XInternAtom(display, "TARGETS", False);
  Atom textAtom = XInternAtom(display, "TEXT", False);
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  Atom property = request.property != None ? request.property : request.target;
  if (request.target == targets) {
    Atom offered[] = {targets, utf8, XA_STRING, textAtom};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(offered), 4);
    reply.xselection.property = property;
  } else if (request.target == utf8 || request.target == XA_STRING || request.target == textAtom) {
    Atom type = request.target == XA_STRING ? XA_STRING : utf8;
    XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
    reply.xselection.property = property;
  } else {
    reply.xselection.property = None;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

int Offer(Display* display, const char* text) {
  Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  for (Atom selection : {XInternAtom(display, "CLIPBOARD", False), XA_PRIMARY}) {
    XSetSelectionOwner(display, selection, owner, CurrentTime);
    if (XGetSelectionOwner(display, selection) != owner) return 1;
  }
  std::printf("offering\n");
  std::fflush(stdout);
  ServeUntilInputCloses(display, [&](XEvent& event) {
    if (event.type == SelectionRequest) Answer(display, event.xselectionrequest, text);
  });
  return 0;
}

int CountBells(Display* display) {
  int opcode = 0, firstEvent = 0, firstError = 0;
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &firstEvent, &firstError, &major, &minor)) return 1;
  XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSync(display, False);
  std::printf("listening\n");
  std::fflush(stdout);
  ServeUntilInputCloses(display, [&](XEvent& event) {
    if (event.type != firstEvent) return;
    if (reinterpret_cast<XkbEvent&>(event).any.xkb_type != XkbBellNotify) return;
    std::printf("bell\n");
    std::fflush(stdout);
  });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool offer = argc == 3 && std::strcmp(argv[1], "offer") == 0;
  bool bells = argc == 2 && std::strcmp(argv[1], "bells") == 0;
  if (!offer && !bells) {
    std::fprintf(stderr, "usage: x_clipboard offer TEXT | x_clipboard bells\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  int result = offer ? Offer(display, argv[2]) : CountBells(display);
  XCloseDisplay(display);
  return result;
}
