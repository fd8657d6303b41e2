// kvmain: the bar, run by the window core under the FLTK view.
#include <X11/Xlib.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "importer/application_dirs.h"
#include "importer/entry_files.h"
#include "platform/desktop/bar_recall.h"
#include "platform/desktop/close_message_filter.h"
#include "platform/desktop/display_clients_x.h"
#include "platform/desktop/instance_lock.h"
#include "platform/desktop/key_watch.h"
#include "platform/desktop/menu_hotkey.h"
#include "platform/desktop/show_command_follower.h"
#include "platform/desktop/x11_window_manager.h"
#include "platform/desktop/x_errors.h"
#include "platform/desktop/x_settings.h"
#include "platform/host/exec_record.h"
#include "platform/host/folder_watch.h"
#include "platform/host/home_dir.h"
#include "platform/host/program_options.h"
#include "platform/host/watched_stamp.h"
#include "platform/icons/icon_registry.h"
#include "platform/icons/icon_theme_name.h"
#include "platform/view/core_window.h"
#include "platform/view/display_font.h"
#include "platform/view/first_drawing.h"
#include "platform/view/fltk_view.h"
#include "platform/view/folder_settle.h"
#include "platform/view/font_config_warmup.h"
#include "platform/view/menu_icons.h"
#include "platform/view/modal_pump.h"
#include "platform/view/terminate_request.h"
#include "platform/win/entry.h"
#include "platform/win/user.h"
#include "programs/kvmain/atom_preload.h"
#include "programs/kvmain/bar_replacement.h"
#include "programs/kvmain/deferred_input_method.h"
#include "programs/kvmain/kvmain_options.h"
#include "resources/resource_ids.h"
#include "shell/installs_follower.h"
#include "store/store_watch.h"
#include "store/tables.h"

namespace {

// The end of the session ends every task at once, in every mode: nothing is unsaved (each change
// was written when it was made), and nothing an open box or popup offered is acted on.
void EndWithTheSession() {
  std::fflush(nullptr);
  std::_Exit(0);
}

// The bar, found among the windows of the view the core draws through; 0 before it exists.
HWND TheBar() {
  auto* view = dynamic_cast<FltkView*>(wincore::CurrentBackend());
  return view != nullptr ? view->Bar() : 0;
}

// The FLTK window that shows the bar; null before it exists.
CoreWindow* BarWindow() {
  HWND barWindow = TheBar();
  if (barWindow == 0) return nullptr;
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    auto* bar = dynamic_cast<CoreWindow*>(w);
    if (bar != nullptr && bar->Handle() == barWindow) return bar;
  }
  return nullptr;
}

// The menu key opens "K!" as F10 does on the bar; not while a box or a popup is open.
void OpenCommandMenu() {
  if (modalpump::Depth() > 0) return;
  CoreWindow* bar = BarWindow();
  if (bar != nullptr && bar->Menu() != nullptr) bar->Menu()->OpenFromKeyboard(0);
}

// A second start asks for the bar: hidden or covered, it comes back to the front.
void BringBarBack() {
  HWND bar = TheBar();
  if (bar != 0) ShowWindow(bar, SW_SHOW);
}

// No key can reach the bar before it shows.
void WatchKeys() {
  keywatch::Install();
  GrabMenuHotkey(OpenCommandMenu);
}

// The application folders, watched while the bar runs so that its menus follow what is
// installed. Their first reading waits for the bar to show.
host::FolderWatch InstallsWatch;

void FollowInstalls() {
  HWND bar = TheBar();
  if (bar == 0 || !InstallsWatch.Watch(ApplicationDirs(), MostFolderDepth)) return;
  RememberInstalledApplications();
  SendWhenFoldersSettle(InstallsWatch, bar, WM_INSTALLSCHANGED);
}

// The store's stamp, which the bar's watch asks for every second, as inotify keeps it: while the
// store stays as it is, the watch asks the system nothing.
host::WatchedStamp StoreStamp(StoreStampSettleNs);

BOOL StampOfStore(LPCSTR path, FILESTAMP* stamp) {
  return StoreStamp.Stamp(path, stamp);
}

void OnStoreEvents(int descriptor, void*) {
  StoreStamp.Drain();
  // The store's folder went: from now on each stamp is a look at the file.
  if (StoreStamp.Descriptor() < 0) Fl::remove_fd(descriptor);
}

void WatchStoreStamp() {
  const std::string store = std::string(ProgramDir) + "KELVANTO.STP";
  if (!StoreStamp.Watch(store.c_str())) return;
  Fl::add_fd(StoreStamp.Descriptor(), FL_READ, OnStoreEvents);
  SetStoreStamper(StampOfStore);
}

// The menus' icons in the user's theme: the settings manager's, else GTK's.
void StartIcons() {
  if (!icons::IconsWanted()) return;
  std::string theme = icons::IconThemeOfXSettings(XSettingsOfScreen(fl_display, fl_screen));
  if (theme.empty()) {
    theme = icons::IconThemeOfGtkSettings(host::HomeDirectory().c_str(),
                                          std::getenv("XDG_CONFIG_HOME"));
  }
  StartMenuIcons(theme);
}

void OpenInputMethodInBar() {
  CoreWindow* bar = BarWindow();
  if (bar != nullptr && bar->shown()) OpenInputMethod(fl_xid(bar));
}

}  // namespace

int main(int argc, char** argv) {
  KvmainOptions options;
  int verdict = ReadKvmainOptions(argc, argv, options, std::cout, std::cerr);
  if (verdict != host::RunProgram) return verdict;
  StartFontConfigWarmup();
  ForwardTerminateSignal(EndWithTheSession);
  // Standard error may be a pipe nobody reads any more (a closed terminal, a session log gone):
  // a line said there must not end the bar. Started programs get the default back.
  std::signal(SIGPIPE, SIG_IGN);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "kvmain: cannot open the X display \"%s\"\n", name != nullptr ? name : "");
    return 1;
  }
  PreloadAtoms(display);
  OpenDisplayWithoutInputMethod(display);
  AfterFirstDrawing(OpenInputMethodInBar);
  InstallXErrorHandlers();
  InstallCloseMessageFilter();
  host::SetDisplayClientCounter(CountXClients);
  Fl::scheme("gtk+");
  ChooseDisplayFont();
  modalpump::Install();
  AfterFirstDrawing(WatchKeys);
  AfterFirstDrawing(FollowInstalls);
  AfterFirstDrawing(StartIcons);
  AfterFirstDrawing(WatchStoreStamp);

  FltkView view;
  wincore::SetBackend(&view);
  // Counted before the bar exists: the tasks of the session so far, this one included. A session
  // script that starts a window manager first asks for shell mode itself.
  wincore::SetNumTasks(options.shell ? 1 : UINT(1 + x11wm::OtherTasks()));
  // One bar per display, told by the display itself: the owner of its bar selection.
  LockResult lock = LockResult::HeldByAnother;
  if (options.replace) {
    lock = ReplaceRunningBar(std::chrono::seconds(2), std::cerr);
    if (lock == LockResult::HeldByAnother) return 1;
  } else if (DisplayBarOwner() == None && ClaimDisplayBar()) {
    // The lock file guards what the display cannot tell: a bar of this user that still ends.
    lock = TakeDisplayLock();
  }
  // A bar that starts at the same moment may take the selection after this one: this one then
  // ends, as a replaced bar does.
  if (lock == LockResult::Taken) EndOnLosingDisplayBar(EndWithTheSession);
  if (lock == LockResult::NoPrivatePlace) {
    // Without a lock no one could tell this bar from a second one: it does not start.
    std::fprintf(stderr, "kvmain: no directory of this user's own can hold the instance lock\n");
    return 1;
  }
  HINSTANCE previous = lock == LockResult::HeldByAnother ? HINSTANCE(1) : HINSTANCE(0);
  if (previous != 0) {
    RecallRunningBar();
  } else {
    InstallBarRecall(BringBarBack);
  }
  host::ObserveStarts(FollowShowCommand);

  // Set-up of the display that needs no fontconfig, done while fontconfig still reads: Xft's
  // own, and FLTK's screens, which it would otherwise ask for inside the grab that shows the bar.
  PrepareDisplayForFonts();
  Fl::screen_count();

  char noCommandLine[] = "";
  int result = WinMain(wincore::NewHandle(), previous, noCommandLine, SW_SHOWNORMAL);
  wincore::SetBackend(nullptr);
  return result;
}
