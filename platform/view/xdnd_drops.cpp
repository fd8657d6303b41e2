#include "platform/view/xdnd_drops.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/view/core_window.h"
#include "platform/view/file_uri.h"
#include "platform/window/core.h"

namespace {

// Longer lists than this are refused rather than read in pieces (INCR).
constexpr long LongestList = 1 << 20;

// In the order of AtomNames.
struct Atoms {
  Atom aware, enter, position, drop, finished, selection, typeList, actionCopy, property;
  Atom uriList, plainUtf8, utf8String, plain;
};

const char* AtomNames[] = {"XdndAware",
                           "XdndEnter",
                           "XdndPosition",
                           "XdndDrop",
                           "XdndFinished",
                           "XdndSelection",
                           "XdndTypeList",
                           "XdndActionCopy",
                           "KELVANTO_DROP",
                           "text/uri-list",
                           "text/plain;charset=utf-8",
                           "UTF8_STRING",
                           "text/plain"};
static_assert(sizeof(Atoms) == sizeof(AtomNames) / sizeof(AtomNames[0]) * sizeof(Atom));

// Interned together; the start interned these names before, and Xlib keeps them, so the server
// is not asked again.
const Atoms& DndAtoms() {
  static Atoms atoms;
  static bool asked = false;
  if (!asked) {
    asked = true;
    XInternAtoms(fl_display, const_cast<char**>(AtomNames), int(std::size(AtomNames)), False,
                 reinterpret_cast<Atom*>(&atoms));
  }
  return atoms;
}

// The drop under way: its source, the window it lands on, where, and the type asked for.
struct PendingDrop {
  Window source = None;
  Window target = None;
  int rootX = 0, rootY = 0;
  Atom type = None;
  bool converting = false;
};

PendingDrop pending;

CoreWindow* CoreWindowOf(Window xid) {
  Fl_Window* window = fl_find(xid);
  return window != nullptr ? dynamic_cast<CoreWindow*>(window) : nullptr;
}

// XDND 5: bit 0 of l[1] tells the source whether the drop was taken, l[2] the action.
void SendFinished(Window source, Window target, bool taken) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = fl_display;
  event.xclient.window = source;
  event.xclient.message_type = DndAtoms().finished;
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(target);
  event.xclient.data.l[1] = taken ? 1 : 0;
  event.xclient.data.l[2] = taken ? long(DndAtoms().actionCopy) : long(None);
  XSendEvent(fl_display, source, False, NoEventMask, &event);
  XFlush(fl_display);
}

void FinishPending(bool taken) {
  if (pending.source != None) SendFinished(pending.source, pending.target, taken);
  pending = PendingDrop{};
}

// The source's types: up to three in the message, more on its XdndTypeList. A list of files
// comes as text/uri-list; a plain text of paths is taken too.
Atom BestType(const XClientMessageEvent& enter) {
  std::vector<Atom> types;
  if ((enter.data.l[1] & 1) != 0) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(fl_display, Window(enter.data.l[0]), DndAtoms().typeList, 0, 64, False,
                           XA_ATOM, &type, &format, &count, &remaining, &value) == Success &&
        type == XA_ATOM && format == 32) {
      for (unsigned long k = 0; k < count; ++k) types.push_back(reinterpret_cast<Atom*>(value)[k]);
    }
    if (value != nullptr) XFree(value);
  } else {
    for (int k = 2; k <= 4; ++k) {
      if (enter.data.l[k] != 0) types.push_back(Atom(enter.data.l[k]));
    }
  }
  const Atoms& atoms = DndAtoms();
  const Atom preferred[] = {atoms.uriList, atoms.plainUtf8, atoms.utf8String, atoms.plain,
                            XA_STRING};
  for (Atom wanted : preferred) {
    for (Atom offered : types) {
      if (offered == wanted) return wanted;
    }
  }
  return None;
}

// Where the point lies in the window's client area.
POINT ClientPoint(CoreWindow* window, int rootX, int rootY) {
  return POINT{rootX - window->x_root(), rootY - window->y_root()};
}

// The drop itself: asked for the list when the window takes a drop at that point now, else
// refused at once.
void AnswerDrop(const XClientMessageEvent& drop, CoreWindow* window) {
  pending.source = Window(drop.data.l[0]);
  pending.target = drop.window;
  POINT point = ClientPoint(window, pending.rootX, pending.rootY);
  if (pending.type == None || !window->TakesDropAt(point.x, point.y)) {
    FinishPending(false);
    return;
  }
  Time time = drop.data.l[2] != 0 ? Time(drop.data.l[2]) : CurrentTime;
  XConvertSelection(fl_display, DndAtoms().selection, pending.type, DndAtoms().property,
                    drop.window, time);
  XFlush(fl_display);
  pending.converting = true;
}

std::string ReadList(Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* value = nullptr;
  std::string text;
  if (XGetWindowProperty(fl_display, window, property, 0, LongestList / 4, True, AnyPropertyType,
                         &type, &format, &count, &remaining, &value) == Success &&
      format == 8 && remaining == 0 && value != nullptr) {
    text.assign(reinterpret_cast<char*>(value), count);
  }
  if (value != nullptr) XFree(value);
  return text;
}

// The list has come: the files with a DOS name go to the core, which takes them only while the
// window still takes drops (a dialog may have opened meanwhile).
void TakeList(const XSelectionEvent& notify) {
  CoreWindow* window = CoreWindowOf(notify.requestor);
  std::string text = notify.property != None ? ReadList(notify.requestor, notify.property) : "";
  std::vector<std::string> dosPaths;
  for (const std::string& path : DroppedHostPaths(text)) {
    std::string dos;
    if (host::HostToDos(path, dos)) dosPaths.push_back(dos);
  }
  bool taken =
      window != nullptr && wincore::DropFiles(window->Handle(), dosPaths,
                                              ClientPoint(window, pending.rootX, pending.rootY));
  FinishPending(taken);
}

int OnSystemEvent(void* raw, void*) {
  const XEvent& event = *static_cast<const XEvent*>(raw);
  if (event.type != SelectionNotify && event.type != ClientMessage) return 0;
  const Atoms& atoms = DndAtoms();
  if (event.type == SelectionNotify) {
    const XSelectionEvent& notify = event.xselection;
    if (!pending.converting || notify.requestor != pending.target ||
        notify.selection != atoms.selection) {
      return 0;
    }
    TakeList(notify);
    return 1;
  }
  if (event.type != ClientMessage) return 0;
  const XClientMessageEvent& message = event.xclient;
  CoreWindow* window = CoreWindowOf(message.window);
  if (window == nullptr || message.format != 32) return 0;
  if (message.message_type == atoms.enter) {
    // A new drag: one that never finished is forgotten, its source has moved on.
    pending = PendingDrop{};
    pending.type = BestType(message);
    return 0;
  }
  if (message.message_type == atoms.position) {
    pending.rootX = int((message.data.l[2] >> 16) & 0xFFFF);
    pending.rootY = int(message.data.l[2] & 0xFFFF);
    return 0;  // FLTK answers with the window's own FL_DND_DRAG
  }
  if (message.message_type == atoms.drop) {
    AnswerDrop(message, window);
    return 1;
  }
  return 0;
}

}  // namespace

void AnnounceFileDrops(Window window) {
  // Version 5: the one whose XdndFinished says whether the drop was taken.
  long version = 5;
  XChangeProperty(fl_display, window, DndAtoms().aware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&version), 1);
}

void WatchFileDrops() {
  if (fl_display != nullptr) Fl::add_system_handler(OnSystemEvent, nullptr);
}
