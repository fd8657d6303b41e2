/*
 * Fills the bar while its window is being created: the store comes first, as menus and startup
 * lines are read from it, then the menu handle and "K!" width that BuildMenuBar uses.
 */
#include "shell/set_up_bar.h"

#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/launcher.h"
#include "shell/menu_bar.h"
#include "shell/shell_values.h"
#include "store/store_file.h"
#include "store/tables.h"
#include "values/program_values.h"

void SetUpBar(HWND window) {
  LoadStore();
  hMenuBar = GetMenu(window);
  CommandTitleWidth = MenuTitleWidth(hMainWnd, "K!");
  BuildMenuBar();

  if (ShellMode != 0) {
    for (int line = 0; line < StartupLines; ++line) {
      // The first empty line ends the list.
      if (Settings.szStartup[line][0] == '\0') break;
      ExecProgram(window, Settings.szStartup[line], Settings.wStartupShow[line]);
    }
    DeleteMenu(hMenuBar, IDM_EXIT, MF_BYCOMMAND);
  }

  DrawMenuBar(window);
}
