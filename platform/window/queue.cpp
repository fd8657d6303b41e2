// Sent and posted messages, the quit message, and timers.
#include <algorithm>

#include "platform/window/core_state.h"

using namespace wincore;
using Clock = std::chrono::steady_clock;

namespace {

// A window of 0 as the filter accepts any message; a real window leaves out messages posted to no
// window, whose hwnd is 0.
bool Matches(const MSG& msg, HWND window) {
  return window == 0 || msg.hwnd == window;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  // Stamped when the record is built: at posting for queued messages, at fetching for quit and
  // timer ones.
  msg.time = MessageTime();
  return msg;
}

// Timer messages come only when nothing else is queued, one per due timer. A look without
// removing leaves the tick due.
bool TakeDueTimer(HWND window, MSG* msg, bool remove) {
  // Read once, so that all timers are compared with the same instant. The first due one in list
  // order wins, even if a later one has been due for longer.
  auto now = Clock::now();
  for (TimerRecord& t : State().timers) {
    if (t.due > now || (window != 0 && t.window != window)) continue;
    // Counting from now rather than from the old due time merges missed ticks. With an interval of
    // 50, a tick due at 100 but taken at 230 is next due at 280 and yields one message.
    if (remove) t.due = now + std::chrono::milliseconds(t.interval);
    *msg = MakeMessage(t.window, WM_TIMER, WPARAM(t.id), 0);
    return true;
  }
  return false;
}

// Looks in a fixed order: matching queued messages, then the quit flag, then due timers. With
// remove false all three stay as they were, so the next call finds the same message.
bool TakeMessage(MSG* msg, HWND window, bool remove) {
  auto& queue = State().queue;
  auto found = std::find_if(queue.begin(), queue.end(),
                            [window](const MSG& m) { return Matches(m, window); });
  if (found != queue.end()) {
    *msg = *found;
    if (remove) queue.erase(found);
    return true;
  }
  // The window filter does not apply to quit, so it can be reported while messages for other
  // windows are still queued.
  if (State().quitPending) {
    *msg = MakeMessage(0, WM_QUIT, WPARAM(State().quitCode), 0);
    if (remove) State().quitPending = false;
    return true;
  }
  return TakeDueTimer(window, msg, remove);
}

}  // namespace

namespace wincore {

// The timeout GetMessage hands to the backend: -1 with no timers, 0 when one is already due.
int MillisecondsToNextTimer() {
  if (State().timers.empty()) return -1;
  auto now = Clock::now();
  auto next = std::min_element(State().timers.begin(), State().timers.end(),
                               [](const auto& a, const auto& b) { return a.due < b.due; })
                  ->due;
  if (next <= now) return 0;
  // The cast drops the fraction, so one is added to avoid waking before the timer is due: 2.4 ms
  // left gives 3.
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()) + 1;
}

void DispatchPending() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessage has just cleared the quit flag. Setting it again with the same code lets the
      // message loop around this call see the quit and end too.
      PostQuitMessage(int(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace wincore

// Calls the window's current procedure directly, past the queue, so a procedure set through
// SetWindowLongPtr takes effect at once. An unknown window gives 0, just as a procedure returning
// 0 would.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr || r->proc == nullptr) return 0;
  return r->proc(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Window 0 is accepted: such a message can be fetched, but DispatchMessage delivers it nowhere.
  if (window != 0 && FindWindowRecord(window) == nullptr) return FALSE;
  State().queue.push_back(MakeMessage(window, message, wParam, lParam));
  return TRUE;
}

// Quit is a flag, not a queue entry, so messages already posted come out first. A second call
// before it is fetched replaces the exit code.
void PostQuitMessage(int exitCode) {
  State().quitPending = true;
  State().quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND window, UINT, UINT, UINT remove) {
  return TakeMessage(msg, window, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Blocks by alternating between a look and a wait. A true result from WaitForEvents does not
// promise a message, only that looking again is worthwhile.
BOOL GetMessage(MSG* msg, HWND window, UINT, UINT) {
  for (;;) {
    if (TakeMessage(msg, window, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    Backend* backend = State().backend;
    if (backend == nullptr || !backend->WaitForEvents(MillisecondsToNextTimer())) {
      // Nothing can ever arrive: end the loop rather than wait forever.
      *msg = MSG{};
      msg->message = WM_QUIT;
      return FALSE;
    }
  }
}

BOOL TranslateMessage(const MSG*) {
  return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == 0) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT SetTimer(HWND window, UINT id, UINT milliseconds, void*) {
  if (window != 0 && FindWindowRecord(window) == nullptr) return 0;
  auto& timers = State().timers;
  // A window and id pair names one timer, so setting it again restarts it with the new interval.
  std::erase_if(timers, [&](const TimerRecord& t) { return t.window == window && t.id == id; });
  TimerRecord timer;
  timer.window = window;
  timer.id = id;
  // With an interval of 0 the timer would be due again the moment it was taken, and
  // DispatchPending would never run dry.
  timer.interval = std::max(milliseconds, 1u);
  timer.due = Clock::now() + std::chrono::milliseconds(timer.interval);
  timers.push_back(timer);
  return id == 0 ? 1 : id;
}

// Timer ticks are built only when fetched, so removing the record leaves no tick of it waiting in
// the queue.
BOOL KillTimer(HWND window, UINT id) {
  auto& timers = State().timers;
  return std::erase_if(timers,
                       [&](const TimerRecord& t) { return t.window == window && t.id == id; }) > 0
             ? TRUE
             : FALSE;
}
