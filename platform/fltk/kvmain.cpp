// kvmain: the bar, run by the window core under the FLTK view.
#include <X11/Xlib.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/fltk/display_font.h"
#include "platform/fltk/fltk_view.h"
#include "platform/fltk/instance_lock.h"
#include "platform/fltk/modal_pump.h"
#include "platform/fltk/show_command_follower.h"
#include "platform/fltk/terminate_request.h"
#include "platform/fltk/x11_window_manager.h"
#include "platform/host/exec_record.h"
#include "platform/win/user.h"
#include "shell/shell_values.h"
#include "shell/winmain.h"

namespace {

// With a bar, the bar decides (in shell mode it refuses); before there is one, nothing holds the
// program and the signal ends it as usual.
void CloseBarOnTerminate() {
  if (hMainWnd != 0) {
    PostMessage(hMainWnd, WM_CLOSE, 0, 0);
    return;
  }
  std::signal(SIGTERM, SIG_DFL);
  std::raise(SIGTERM);
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "kvmain: cannot open the X display \"%s\"\n", name != nullptr ? name : "");
    return 1;
  }
  fl_open_display(display);
  Fl::scheme("gtk+");
  ChooseDisplayFont();
  modalpump::Install();

  FltkView view;
  wincore::SetBackend(&view);
  // Counted before the bar exists: the tasks of the session so far, this one included.
  wincore::SetNumTasks(UINT(1 + x11wm::ClientWindows().size()));
  HINSTANCE previous = AnotherInstanceRunning() ? HINSTANCE(1) : HINSTANCE(0);
  ForwardTerminateSignal(CloseBarOnTerminate);
  host::ObserveStarts(FollowShowCommand);

  char noCommandLine[] = "";
  int result = WinMain(wincore::NewHandle(), previous, noCommandLine, SW_SHOWNORMAL);
  wincore::SetBackend(nullptr);
  return result;
}
