// The startup dialog's list lines: a command padded with blanks to 78 columns, then its length
// and its show code as raw bytes, so that the sorted list box orders lines by their commands.
#pragma once

#include "platform/win/types.h"

constexpr int StartupLineWidth = 80;
// The most a line holds of a command; stored lines can be longer by one.
constexpr int StartupLineCommandLimit = 78;
// The most the command field takes.
constexpr int StartupCommandLimit = 76;
constexpr WORD StartupShowNormal = 5;     // SW_SHOW
constexpr WORD StartupShowMinimized = 7;  // SW_SHOWMINNOACTIVE

// Makes the line into a buffer of at least 81 bytes. A command longer than the line holds is cut
// at 78, never inside a UTF-8 character, so the raw columns never overwrite its text.
void MakeStartupLine(char* line, const char* command, WORD show);
// The command of a line, cut at the length its column 78 holds, into a buffer of size bytes.
void StartupLineCommand(const char* line, char* command, int size);
// 5 when column 79 holds 5, else 7.
WORD StartupLineShow(const char* line);
