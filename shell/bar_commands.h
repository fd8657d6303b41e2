// The commands of the "K!" popup that the bar carries out itself or hands on.
#pragma once

#include "platform/win/types.h"

void RunBarCommand(HWND window, UINT id);
