// The launcher's platform calls, recorded instead of carried out: this test defines WinExec,
// _chdrive, _chdir and _getdrive itself, so every decision shows up as a line of text.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace recording {

// "chdrive 4", "chdir \"D:\\DATA\"", "WinExec C:\\APPS\\EDIT.EXE 1", in the order made.
extern std::vector<std::string> Calls;
// What the next start returns.
extern UINT NextStartCode;
// Directories that a change to fails, as written; an empty one always fails.
extern std::set<std::string> MissingDirs;

// Forgets the calls; the current drive is C again, every directory but "" exists and starts
// succeed.
void Reset();

}  // namespace recording
