// A stand-in for starting programs and for the current drive and directory: it records every
// call, changes nothing on the host, and answers starts with codes chosen by the test.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/win/types.h"

struct RecordedStart {
  std::string command;
  UINT show;
  bool barVisible;  // whether the bar window was visible when the program was started
};

struct RecordedPlatform {
  std::vector<RecordedStart> starts;
  std::vector<std::string> dirChanges;
  std::vector<int> driveChanges;
  // Codes the next starts return, in order; a start beyond them succeeds.
  std::deque<UINT> startCodes;
  int currentDrive = 3;
};

RecordedPlatform& Recorded();
void ResetRecorded();

// The commands of the recorded starts, in order.
std::vector<std::string> StartedCommands();
