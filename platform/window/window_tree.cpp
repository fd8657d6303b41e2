// Questions of the window tree: whether a handle names a window, whether a window is a dialog,
// and the top-level window a control stands in.
#include "platform/window/core_state.h"

namespace wincore {

bool IsDialogWindow(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr && r->className == DialogClassName;
}

HWND DialogOf(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  while (r != nullptr && (r->style & WS_CHILD) != 0 && r->parent != 0) {
    r = FindWindowRecord(r->parent);
  }
  return r != nullptr ? r->handle : HWND(0);
}

}  // namespace wincore

BOOL IsWindow(HWND window) {
  return wincore::FindWindowRecord(window) != nullptr;
}
