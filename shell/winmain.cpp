#include "shell/winmain.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "infobar/infobar_dlg_proc.h"
#include "platform/win/dos.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/bar_placement.h"
#include "shell/menu_wnd_proc.h"
#include "shell/save_failure_box.h"
#include "shell/shell_values.h"
#include "shell/store_take_up.h"
#include "store/save_report.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

int TakeUserDataDir(char* why, int size) {
  char place[sizeof ProgramDir];
  int problem = GetUserDataDir(place, sizeof place);
  if (problem == 0) {
    std::memcpy(ProgramDir, place, std::strlen(place) + 1);
    return 1;
  }
  ProgramDir[0] = '\0';
  char reason[256];
  UINT reasonId = problem == DATADIR_MISSING      ? string_ids::DoesNotExist
                  : problem == DATADIR_UNWRITABLE ? string_ids::MayNotBeWritten
                                                  : string_ids::HasNoDosName;
  LoadString(hInst, reasonId, reason, sizeof reason);
  char format[256];
  LoadString(hInst, string_ids::DataDirUnusable, format, sizeof format);
  std::snprintf(why, size_t(size), format, place, reason);
  return 0;
}

}  // namespace

int ComputeProgramDir(char* why, int size) {
  char moduleName[4200];
  GetModuleFileName(hInst, moduleName, sizeof moduleName);
  PathParts parts;
  SplitPath(moduleName, parts);
  std::string joined = std::string(parts.drive) + parts.dir;
  bool onDrive = moduleName[0] != '\0' && moduleName[1] == ':';
  if (onDrive && joined.size() < sizeof ProgramDir) {
    if (IsUsersDirectory(joined.c_str())) {
      std::memcpy(ProgramDir, joined.c_str(), joined.size() + 1);
      return 1;
    }
    // An installed program's directory holds programs: its files go to the user's own.
    return TakeUserDataDir(why, size);
  }
  // Any other directory would be the wrong one: the store is kept nowhere.
  ProgramDir[0] = '\0';
  std::string dir = moduleName;
  dir.resize(std::min(dir.size(), dir.find_last_of("\\/") + 1));
  char reason[256];
  LoadString(hInst, onDrive ? string_ids::NameTooLong : string_ids::OnNoDrive, reason,
             sizeof reason);
  char format[256];
  LoadString(hInst, string_ids::ProgramDirWithoutDosName, format, sizeof format);
  std::snprintf(why, size_t(size), format, reason, dir.c_str());
  return 0;
}

ATOM DefineBarClass(HINSTANCE instance) {
  WNDCLASS barClass{};
  barClass.style = 0;
  barClass.lpfnWndProc = MENUWNDPROC;
  barClass.cbClsExtra = 0;
  barClass.cbWndExtra = 0;
  barClass.hInstance = instance;
  barClass.hIcon = LoadIcon(instance, "KVI1");
  barClass.hCursor = LoadCursor(0, IDC_ARROW);
  barClass.hbrBackground = GetStockObject(WHITE_BRUSH);
  barClass.lpszMenuName = "KelvantoMenu";
  barClass.lpszClassName = "Kelvanto";
  return RegisterClass(&barClass);
}

HWND CreateBarWindow() {
  return CreateWindow("Kelvanto", "Kelvanto!", WS_POPUP | WS_CLIPCHILDREN, 0, 0, ScreenWidth,
                      MenuHeight + 2, 0, 0, hInst, nullptr);
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int showCommand) {
  // 1. Program directory and screen metrics.
  hInst = hInstance;
  char noProgramDir[600];
  int hasProgramDir = ComputeProgramDir(noProgramDir, sizeof noProgramDir);
  SetSaveFailureReporter(ShowSaveFailure);
  SetStoreTakeUp(TakeUpStore);
  ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  MenuHeight = GetSystemMetrics(SM_CYMENU);

  // 2. One copy only.
  if (hPrevInstance != 0) {
    char text[256];
    LoadString(hInst, string_ids::AlreadyRunning, text, sizeof text);
    MessageBox(0, text, "Kelvanto!", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  // Files of saves killed before they were put in place.
  if (hasProgramDir) RemoveLeftoverFiles(ProgramDir);

  // 3. The bar's class.
  if (DefineBarClass(hInst) == 0) return 0;

  // 4. Started as the shell of the session?
  ShellMode = GetNumTasks() == 1 ? 1 : 0;

  // 5. The bar window; its creation builds the bar and, as the shell, runs the startup list.
  if (CreateBarWindow() == 0) return 0;

  // 6. Three-dimensional dialogs.
  Ctl3dRegister(hInst);
  Ctl3dAutoSubclass(hInst);

  // 7. Files dropped on the bar.
  DragAcceptFiles(hMainWnd, TRUE);

  // 8. Show it.
  ShowWindow(hMainWnd, showCommand);
  UpdateWindow(hMainWnd);

  // 9. Stay On Top as stored.
  CheckMenuItem(hMenuBar, IDM_STAYONTOP, Settings.fOnTop != 0 ? MF_CHECKED : MF_UNCHECKED);
  SetWindowPos(hMainWnd, Settings.fOnTop != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);

  // 10. The InfoBar strip. Without one the bar goes on alone (its own tick watches the store),
  // and its menu offers no strip it cannot show.
  if (MakeInfoBar(hMainWnd) == 0) EnableMenuItem(hMenuBar, IDM_INFOBAR, MF_GRAYED);

  // 11. Strip shown or hidden, bar placed.
  ShowInfoBar();
  PlaceBar();
  if (!hasProgramDir) MessageBox(hMainWnd, noProgramDir, "Kelvanto!", MB_OK | MB_ICONEXCLAMATION);

  // 12. The message loop.
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }

  // 13.
  Ctl3dUnregister(hInst);
  return int(msg.wParam);
}
