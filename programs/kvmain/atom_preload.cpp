#include "programs/kvmain/atom_preload.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

// What FLTK interns when it is given the display.
const char* const ToolkitAtoms[] = {
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
    "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter",
    "XdndTypeList", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy",
    "XdndFinished", "text/uri-list", "text/plain;charset=UTF-8", "text/plain;charset=utf-8",
    "text/plain", "TEXT", "COMPOUND_TEXT", "UTF8_STRING", "image/bmp", "image/png", "INCR",
    "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA", "_NET_WM_ICON",
    "_NET_ACTIVE_WINDOW",
    // Xlib's own, when a window's properties are first set.
    "WM_LOCALE_NAME"};

// What the bar asks for up to its first drawing: the dock, its state and strut, the window
// manager's lists, the second start's messages.
const char* const BarAtoms[] = {"_NET_WM_WINDOW_TYPE",      "_NET_WM_WINDOW_TYPE_DOCK",
                                "_NET_WM_STATE_STICKY",     "_NET_WM_STATE_SKIP_TASKBAR",
                                "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE",
                                "_NET_WM_STATE_BELOW",      "_NET_WM_DESKTOP",
                                "_NET_WM_STRUT_PARTIAL",    "_NET_WM_STRUT",
                                "_NET_CLIENT_LIST",         "WM_STATE",
                                "_KELVANTO_SHOW",           "KELVANTO_DROP"};

}  // namespace

void PreloadAtoms(Display* display) {
  std::vector<char*> names;
  for (const char* name : ToolkitAtoms) names.push_back(const_cast<char*>(name));
  for (const char* name : BarAtoms) names.push_back(const_cast<char*>(name));
  // The selection a second start looks for is named after the screen.
  std::string selection = "_KELVANTO_BAR_S" + std::to_string(DefaultScreen(display));
  names.push_back(selection.data());
  std::vector<Atom> atoms(names.size());
  XInternAtoms(display, names.data(), int(names.size()), False, atoms.data());
}
