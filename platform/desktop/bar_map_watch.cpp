#include "platform/desktop/bar_map_watch.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <algorithm>
#include <vector>

#include "platform/desktop/x11_window_manager.h"

namespace {

Window watched = None;
// The map state last had from the server, good until an event says it may have changed.
int mapState = IsUnmapped;
bool stateKnown = false;
// The windows the bar lies in below the root (a window manager's frames), each watched for its
// own map, unmap, reparent and destruction; to be walked again after one of them moved.
std::vector<Window> ancestors;
bool ancestorsKnown = false;
void (*movedCallback)(void*) = nullptr;
void* movedData = nullptr;

bool IsAncestor(Window window) {
  return std::find(ancestors.begin(), ancestors.end(), window) != ancestors.end();
}

// Walks up from the bar, watching each window before asking for its parent: a window that moves
// after it is watched says so, one that moved before is found where it is now.
void WatchAncestors() {
  std::vector<Window> found;
  Window child = watched;
  for (;;) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(fl_display, child, &root, &parent, &children, &count)) break;
    if (children != nullptr) XFree(children);
    if (parent == None || parent == root) break;
    if (!IsAncestor(parent)) XSelectInput(fl_display, parent, StructureNotifyMask);
    found.push_back(parent);
    child = parent;
  }
  for (Window old : ancestors) {
    if (std::find(found.begin(), found.end(), old) == found.end()) {
      XSelectInput(fl_display, old, NoEventMask);
    }
  }
  ancestors = std::move(found);
  ancestorsKnown = true;
  stateKnown = false;
}

int OnSystemEvent(void* event, void*) {
  const auto* x = static_cast<const XEvent*>(event);
  if (watched == None) return 0;
  Window changed = None, moved = None;
  switch (x->type) {
    case MapNotify:
      changed = x->xmap.window;
      break;
    case UnmapNotify:
      changed = x->xunmap.window;
      break;
    case ReparentNotify:
      changed = x->xreparent.window;
      break;
    case DestroyNotify:
      changed = x->xdestroywindow.window;
      break;
    case ConfigureNotify:
      moved = x->xconfigure.window;
      break;
    default:
      break;
  }
  bool ofAncestor = changed != None && IsAncestor(changed);
  if (changed == watched || ofAncestor) {
    stateKnown = false;
    if (x->type == ReparentNotify || x->type == DestroyNotify) ancestorsKnown = false;
    if (x->type != DestroyNotify) moved = changed;
  }
  if (movedCallback != nullptr && moved != None && (moved == watched || IsAncestor(moved))) {
    movedCallback(movedData);
  }
  // The frames' events are the watch's alone: FLTK knows nothing of those windows.
  return IsAncestor(x->xany.window) ? 1 : 0;
}

}  // namespace

void WatchBarMapping(Window bar) {
  static bool installed = false;
  if (!installed) {
    Fl::add_system_handler(OnSystemEvent, nullptr);
    installed = true;
  }
  for (Window old : ancestors) XSelectInput(fl_display, old, NoEventMask);
  ancestors.clear();
  watched = bar;
  ancestorsKnown = false;
  stateKnown = false;
}

void WhenBarMayHaveMoved(void (*callback)(void* data), void* data) {
  movedCallback = callback;
  movedData = data;
}

int BarMapState(Window bar) {
  if (bar != watched || watched == None) return x11wm::MapState(bar);
  if (!ancestorsKnown) WatchAncestors();
  if (!stateKnown) {
    mapState = x11wm::MapState(bar);
    stateKnown = true;
  }
  return mapState;
}
