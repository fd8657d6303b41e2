/*
 * Holds the bar's shared values; the reset forgets menu and strip handles without destroying them.
 */
#include "shell/shell_values.h"

#include "infobar/infobar_values.h"
#include "values/program_values.h"

HMENU hMenuBar = 0;
int ShellMode = 0;
int CommandTitleWidth = 0;

void ResetShellValues() {
  ResetProgramValues();
  hMenuBar = 0;
  ShellMode = 0;
  CommandTitleWidth = 0;
  hInfoBar = 0;
  InfoBarHeight = 0;
}
