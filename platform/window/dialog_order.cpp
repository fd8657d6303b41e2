// The order of a dialog's controls: tab stops, groups and the default frame, all in child
// (creation) order.
#include <algorithm>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

namespace wincore {

// Works out from the order of a dialog's children which control takes the focus next, which
// controls form a group and which push button carries the default frame. The tab stop walks and
// the group search only read window records. MoveDefaultFrame changes them: it asks FramedButton,
// which looks at the current focus, then restyles the push buttons, so it has to run after the
// focus has moved.
bool IsClass(const WindowRecord& r, const char* upperName) {
  return UpperName(r.className.c_str()) == upperName;
}

DWORD ButtonType(const WindowRecord& r) {
  return r.style & BS_TYPEMASK;
}

bool IsPushButton(const WindowRecord& r) {
  return IsClass(r, "BUTTON") &&
         (ButtonType(r) == BS_PUSHBUTTON || ButtonType(r) == BS_DEFPUSHBUTTON);
}

bool IsLabel(const WindowRecord& r) {
  return IsClass(r, "STATIC") || (IsClass(r, "BUTTON") && ButtonType(r) == BS_GROUPBOX);
}

// A dialog that is not shown yet still gives its first focus: only the control and the child
// windows it sits in count, not the dialog's own visibility.
bool TakesFocus(const WindowRecord* r) {
  if (r == nullptr || !r->enabled || IsLabel(*r)) return false;
  for (const WindowRecord* w = r; w != nullptr && (w->style & WS_CHILD) != 0;
       w = FindWindowRecord(w->parent)) {
    if (!w->visible) return false;
  }
  return r->visible;
}

namespace {

bool IsTabStop(const WindowRecord* r) {
  return TakesFocus(r) && (r->style & WS_TABSTOP) != 0;
}

// The control after `from` in child order (before it when previous) that passes the test,
// wrapping; `from` itself comes last.
template <typename Test>
HWND NextInOrder(HWND dialog, HWND from, bool previous, Test test) {
  std::vector<HWND> children = ChildrenOf(dialog);
  if (previous) std::reverse(children.begin(), children.end());
  int count = int(children.size());
  int at = int(std::find(children.begin(), children.end(), from) - children.begin());
  // Not a child: the walk starts before the first.
  if (at == count) at = -1;
  for (int k = 1; k <= count; ++k) {
    HWND candidate = children[((at + k) % count + count) % count];
    if (test(FindWindowRecord(candidate))) return candidate;
  }
  return 0;
}

}  // namespace

HWND FirstTabStop(HWND dialog) {
  for (HWND child : ChildrenOf(dialog)) {
    if (IsTabStop(FindWindowRecord(child))) return child;
  }
  return 0;
}

HWND NextTabStop(HWND dialog, HWND from, bool previous) {
  return NextInOrder(dialog, from, previous, IsTabStop);
}

HWND NextToFocus(HWND dialog, HWND from) {
  if (HWND next = NextTabStop(dialog, from, false)) return next;
  return NextInOrder(dialog, from, false, TakesFocus);
}

std::vector<HWND> GroupOf(HWND control) {
  WindowRecord* self = FindWindowRecord(control);
  if (self == nullptr) return {};
  std::vector<HWND> siblings = ChildrenOf(self->parent);
  auto at = std::find(siblings.begin(), siblings.end(), control);
  if (at == siblings.end()) return {control};
  auto first = at;
  while (first != siblings.begin() && (FindWindowRecord(*first)->style & WS_GROUP) == 0) --first;
  // Starts one past the control, so its own WS_GROUP does not end its group. For A (group), B, C
  // (group), D, asking for B gives A and B.
  auto last = at + 1;
  while (last != siblings.end() && (FindWindowRecord(*last)->style & WS_GROUP) == 0) ++last;
  return std::vector<HWND>(first, last);
}

HWND FramedButton(HWND dialog) {
  WindowRecord* d = FindWindowRecord(dialog);
  if (d == nullptr) return 0;
  WindowRecord* focused = FindWindowRecord(State().focus);
  if (focused != nullptr && focused->parent == dialog && IsPushButton(*focused)) {
    return focused->handle;
  }
  return d->defaultButton;
}

// As on the original platform the frame is the button's style: BS_DEFPUSHBUTTON on the framed
// one, BS_PUSHBUTTON on the others.
void MoveDefaultFrame(HWND dialog) {
  if (!IsDialogWindow(dialog)) return;
  HWND framed = FramedButton(dialog);
  for (HWND child : ChildrenOf(dialog)) {
    WindowRecord* r = FindWindowRecord(child);
    if (r == nullptr || !IsPushButton(*r)) continue;
    DWORD want = child == framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (ButtonType(*r) == want) continue;
    // Replaces only the type bits; WS_TABSTOP, WS_GROUP and the rest stay.
    r->style = (r->style & ~BS_TYPEMASK) | want;
    NotifyView(child, Change::Style);
  }
}

}  // namespace wincore
