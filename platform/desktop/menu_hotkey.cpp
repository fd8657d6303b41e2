#include "platform/desktop/menu_hotkey.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/hotkey_name.h"

namespace {

constexpr const char* DefaultHotkey = "Alt+F1";

KeyCode grabbedKey = 0;
unsigned int grabbedModifiers = 0;
void (*pressed)() = nullptr;

// Caps Lock and Num Lock must not stop the key from working.
constexpr unsigned int LockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

void OpenSoon(void*) {
  if (pressed != nullptr) pressed();
}

int OnSystemEvent(void* event, void*) {
  auto* xevent = static_cast<XEvent*>(event);
  if (xevent->type != KeyPress || grabbedKey == 0 || xevent->xkey.keycode != grabbedKey) return 0;
  if ((xevent->xkey.state & ~(LockMask | Mod2Mask)) != grabbedModifiers) return 0;
  if (xevent->xkey.window != DefaultRootWindow(fl_display)) return 0;
  // The menu grabs the keyboard at the time of the last event FLTK saw, and FLTK never sees this
  // key: with an older time the server refuses the grab, and the keys stay with whichever window
  // the window manager leaves the focus on.
  fl_event_time = xevent->xkey.time;
  // Out of the event handling first: the menu runs a loop of its own.
  Fl::add_timeout(0.0, OpenSoon);
  return 1;
}

bool grabRefused = false;

int NoteRefusedGrab(Display*, XErrorEvent* error) {
  if (error->request_code == X_GrabKey && error->error_code == BadAccess) grabRefused = true;
  return 0;
}

// The bar goes on without its menu key; the user learns why, and what to change, in one line.
void SayKeyUnavailable(const char* key, const char* why) {
  std::fprintf(stderr, "kvmain: the menu key %s %s; set KELVANTO_MENU_KEY to another key\n", key,
               why);
}

}  // namespace

void GrabMenuHotkey(void (*onPress)()) {
  const char* configured = std::getenv("KELVANTO_MENU_KEY");
  const char* text = configured != nullptr && configured[0] != '\0' ? configured : DefaultHotkey;
  HotkeyName name = ParseHotkey(text);
  KeySym symbol = name.key.empty() ? NoSymbol : XStringToKeysym(name.key.c_str());
  KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(fl_display, symbol);
  if (code == 0) {
    SayKeyUnavailable(text, symbol == NoSymbol ? "names no key" : "is on no key of this keyboard");
    return;
  }
  Window root = DefaultRootWindow(fl_display);
  // A grab held by another client (often the window manager) fails with BadAccess on the
  // root; it is told, and the key is given up whole.
  XSync(fl_display, False);
  grabRefused = false;
  XErrorHandler previous = XSetErrorHandler(NoteRefusedGrab);
  for (unsigned int variant : LockVariants) {
    XGrabKey(fl_display, code, name.modifiers | variant, root, False, GrabModeAsync, GrabModeAsync);
  }
  XSync(fl_display, False);
  XSetErrorHandler(previous);
  if (grabRefused) {
    for (unsigned int variant : LockVariants) {
      XUngrabKey(fl_display, code, name.modifiers | variant, root);
    }
    XFlush(fl_display);
    SayKeyUnavailable(text, "is held by another program");
    return;
  }
  pressed = onPress;
  grabbedKey = code;
  grabbedModifiers = name.modifiers;
  Fl::add_system_handler(OnSystemEvent, nullptr);
}
