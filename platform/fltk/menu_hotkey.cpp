#include "platform/fltk/menu_hotkey.h"

#include <X11/Xlib.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <cstdlib>

#include "platform/fltk/hotkey_name.h"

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
  // Out of the event handling first: the menu runs a loop of its own.
  Fl::add_timeout(0.0, OpenSoon);
  return 1;
}

}  // namespace

void GrabMenuHotkey(void (*onPress)()) {
  const char* configured = std::getenv("KELVANTO_MENU_KEY");
  HotkeyName name =
      ParseHotkey(configured != nullptr && configured[0] != '\0' ? configured : DefaultHotkey);
  if (name.key.empty()) return;
  KeySym symbol = XStringToKeysym(name.key.c_str());
  if (symbol == NoSymbol) return;
  KeyCode code = XKeysymToKeycode(fl_display, symbol);
  if (code == 0) return;
  pressed = onPress;
  grabbedKey = code;
  grabbedModifiers = name.modifiers;
  Window root = DefaultRootWindow(fl_display);
  // A grab held by another client fails with BadAccess on the root, which the error handler
  // passes over: the key then simply never arrives.
  for (unsigned int variant : LockVariants) {
    XGrabKey(fl_display, code, name.modifiers | variant, root, False, GrabModeAsync, GrabModeAsync);
  }
  XSync(fl_display, False);
  Fl::add_system_handler(OnSystemEvent, nullptr);
}
