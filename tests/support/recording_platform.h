// A stand-in for starting programs and for the current drive and directory: it records every
// call, changes nothing on the host, and answers starts with codes chosen by the test. A test
// that links it defines WinExec, _chdrive, _chdir and _getdrive itself, so kv_host_exec and
// kv_host_dirs must not be linked beside it.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/win/types.h"

struct RecordedStart {
  std::string command;
  UINT show;
  bool barVisible;  // whether the bar window was visible when the program was started
};

struct RecordedPlatform {
  // Every call as a line, in the order made: "chdrive 4", "chdir \"D:\\DATA\"",
  // "WinExec C:\\APPS\\EDIT.EXE 1".
  std::vector<std::string> calls;
  std::vector<RecordedStart> starts;
  std::vector<std::string> dirChanges;
  std::vector<int> driveChanges;
  // Codes the next starts return, in order; a start beyond them returns laterStartCode.
  std::deque<UINT> startCodes;
  UINT laterStartCode = 0x2345;
  // Directories that a change to fails, as written; an empty one always fails.
  std::set<std::string> missingDirs;
  int currentDrive = 3;
};

RecordedPlatform& Recorded();
// Forgets the calls; the current drive is C again, every directory but "" exists and starts
// succeed.
void ResetRecorded();

// The commands of the recorded starts, in order.
std::vector<std::string> StartedCommands();

// Asked at each start for RecordedStart::barVisible; the bar's tests point it at their bar.
extern bool (*BarVisibleAtStart)();
