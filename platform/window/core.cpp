/*
 * Holds the state that the window core shares, one object behind State(), and gives the rest of
 * the core its lookups, handles, serial numbers and notifications. Lookups return pointers into
 * the state's own tables, or null for an unknown handle, so a record must not be used after it is
 * removed. Changes are announced in two directions: to the display through the backend, if one is
 * set, and to a control's parent as WM_COMMAND.
 */
#include <algorithm>
#include <cctype>

#include "platform/window/core_state.h"

namespace wincore {

CoreState& State() {
  static CoreState state;
  return state;
}

std::string UpperName(const char* name) {
  std::string upper = name ? name : "";
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

DWORD MessageTime() {
  auto elapsed = std::chrono::steady_clock::now() - State().start;
  // Counts milliseconds from the state's start and wraps after 2^32 of them, about 49.7 days.
  return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SetBackend(Backend* backend) {
  State().backend = backend;
}
Backend* CurrentBackend() {
  return State().backend;
}

void ResetCore() {
  Backend* backend = State().backend;
  // Replaces the whole state, so every record pointer obtained earlier is dead; only the backend
  // is carried over.
  State() = CoreState{};
  State().backend = backend;
}

WindowRecord* FindWindowRecord(HWND window) {
  auto found = State().windows.find(window);
  return found == State().windows.end() ? nullptr : &found->second;
}

MenuRecord* FindMenuRecord(HMENU menu) {
  auto found = State().menus.find(menu);
  return found == State().menus.end() ? nullptr : &found->second;
}

std::vector<HWND> AllWindows() {
  std::vector<const WindowRecord*> records;
  for (const auto& [handle, record] : State().windows) records.push_back(&record);
  std::sort(records.begin(), records.end(),
            [](const WindowRecord* a, const WindowRecord* b) { return a->created < b->created; });
  std::vector<HWND> all;
  for (const WindowRecord* r : records) all.push_back(r->handle);
  return all;
}

std::vector<HWND> ChildrenOf(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr ? r->children : std::vector<HWND>{};
}

std::uint64_t NextSerial() {
  return ++State().serial;
}

// Handles are 16-bit and unique across windows, menus, DCs and drops; 0, 1 and the top two
// values mean something else to SetWindowPos.
HANDLE NewHandle() {
  CoreState& s = State();
  for (;;) {
    WORD h = s.nextHandle;
    s.nextHandle = WORD(s.nextHandle + 2);
    // Wraps before the reserved top values: after 0xFDFE the counter would be 0xFE00 and goes to
    // 0x0020 instead. Handles still in use are then skipped by the test below.
    if (s.nextHandle >= 0xFE00) s.nextHandle = 0x0020;
    if (!HandleInUse(h)) return h;
  }
}

void SetNextHandle(WORD next) {
  State().nextHandle = next;
}

bool HandleInUse(HANDLE h) {
  CoreState& s = State();
  return s.windows.count(h) || s.menus.count(h) || s.drops.count(h) || s.dcs.count(h) ||
         s.bitmaps.count(h);
}

void NotifyView(HWND window, Change change) {
  if (Backend* b = State().backend) b->WindowChanged(window, change);
}

void NotifyParent(HWND control, WORD code) {
  WindowRecord* r = FindWindowRecord(control);
  if (r == nullptr || r->parent == 0) return;
  // Sent, not posted, so the parent has handled it on return. lParam holds the control in its low
  // word and the code in its high word.
  SendMessage(r->parent, WM_COMMAND, WPARAM(r->id), LPARAM(MAKELONG(control, code)));
}

void SetNumTasks(UINT tasks) {
  State().numTasks = tasks;
}

}  // namespace wincore

UINT GetNumTasks() {
  return wincore::State().numTasks;
}
