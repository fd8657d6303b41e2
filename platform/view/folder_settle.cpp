/*
 * Descriptor readiness restarts a single FLTK timer, and its expiry sends the message; one shared
 * record carries the target and burst start between the two callbacks.
 */
#include "platform/view/folder_settle.h"

#include <FL/Fl.H>
#include <chrono>

#include "platform/view/modal_pump.h"
#include "platform/win/user.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settle {
  // Not owned: it must outlive the descriptor's registration.
  host::FolderWatch* watch = nullptr;
  HWND window = 0;
  UINT message = 0;
  bool pending = false;
  Clock::time_point firstChange;
};

Settle settle;

void Settled(void*) {
  if (modalpump::Depth() > 0 || SendMessage(settle.window, settle.message, 0, 0) != 0) {
    Fl::repeat_timeout(FolderRetrySeconds, Settled);
    return;
  }
  // Cleared only on delivery, so retries keep the burst's first time.
  settle.pending = false;
}

void OnReadable(int, void*) {
  if (!settle.watch->Drain()) return;
  Clock::time_point now = Clock::now();
  if (!settle.pending) {
    settle.pending = true;
    settle.firstChange = now;
  }
  double waited = std::chrono::duration<double>(now - settle.firstChange).count();
  double delay = FolderQuietSeconds;
  // A change 1.0 s into the burst waits 0.2 s, not 0.3; past 1.2 s the negative result becomes
  // zero below.
  if (waited + delay > FolderMostWaitSeconds) delay = FolderMostWaitSeconds - waited;
  Fl::remove_timeout(Settled);
  Fl::add_timeout(delay > 0 ? delay : 0.0, Settled);
}

}  // namespace

void SendWhenFoldersSettle(host::FolderWatch& watch, HWND window, UINT message) {
  if (watch.Descriptor() < 0) return;
  settle = Settle{&watch, window, message, false, {}};
  Fl::add_fd(watch.Descriptor(), FL_READ, OnReadable);
}
