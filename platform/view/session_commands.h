// ExitWindows on Linux: the commands that end, restart or reboot the session. The environment
// may set them (KELVANTO_LOGOUT_CMD, KELVANTO_RESTART_CMD, KELVANTO_REBOOT_CMD).
#pragma once

#include "platform/win/types.h"

// The command for the return code of ExitWindows (0, EW_RESTARTWINDOWS, EW_REBOOTSYSTEM).
const char* SessionCommandFor(DWORD returnCode);
// Runs it and waits; TRUE when it ran and succeeded, FALSE when it was refused or failed.
BOOL RunSessionCommand(DWORD returnCode);
