// Starting programs: an item, a typed command line, or a startup line.
#pragma once

#include "platform/win/types.h"

// Starts a command line; index >= 0 names the chosen item, index < 0 a line without an item.
// Returns what ExecProgram returns.
int LaunchItem(const char* command, int index);
// Makes the program's directory current, starts the line, reports a failure to the owner.
// Returns 1 when the program was started, 0 after a reported failure.
int ExecProgram(HWND owner, const char* command, UINT show);
// Makes the drive and directory of the command line's program path current, the program read as
// the start reads it. False when the line names a program whose directory cannot be entered.
bool ChangeToProgramDir(const char* command);
