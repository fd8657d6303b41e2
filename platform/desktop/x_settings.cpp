#include "platform/desktop/x_settings.h"

#include <X11/Xatom.h>

#include <string>

namespace {

// Settings are a few kilobytes; the bound keeps a strange manager from handing over more.
constexpr long MostSettingsLongs = 1 << 16;

}  // namespace

std::string XSettingsOfScreen(Display* display, int screen) {
  if (display == nullptr) return "";
  std::string selection = "_XSETTINGS_S" + std::to_string(screen);
  Atom owned = XInternAtom(display, selection.c_str(), False);
  Window manager = XGetSelectionOwner(display, owned);
  if (manager == None) return "";
  Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The manager's window is not ours: an error for it (it went meanwhile) does not end the bar.
  if (XGetWindowProperty(display, manager, property, 0, MostSettingsLongs, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) != Success ||
      data == nullptr) {
    return "";
  }
  std::string bytes;
  if (format == 8) bytes.assign(reinterpret_cast<const char*>(data), count);
  XFree(data);
  return bytes;
}
