/*
 * Defines the calls that start programs and change drive or directory, so that they land in one
 * shared record. A test queues start codes beforehand and reads the calls back afterwards;
 * ResetRecorded replaces the whole record, queued codes included.
 */
#include "tests/shell/recording_platform.h"

#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "shell/shell_values.h"

namespace {

constexpr UINT StartedInstance = 0x2345;

}  // namespace

RecordedPlatform& Recorded() {
  static RecordedPlatform recorded;
  return recorded;
}

void ResetRecorded() {
  Recorded() = RecordedPlatform{};
}

std::vector<std::string> StartedCommands() {
  std::vector<std::string> commands;
  for (const RecordedStart& start : Recorded().starts) commands.push_back(start.command);
  return commands;
}

UINT WinExec(LPCSTR commandLine, UINT showCommand) {
  RecordedPlatform& r = Recorded();
  r.starts.push_back({commandLine, showCommand, IsWindowVisible(hMainWnd) != FALSE});
  // With codes {0x8000, 2, 33} queued, the first three starts return those and a fourth returns
  // StartedInstance.
  if (r.startCodes.empty()) return StartedInstance;
  UINT code = r.startCodes.front();
  r.startCodes.pop_front();
  return code;
}

int _getdrive() {
  return Recorded().currentDrive;
}

int _chdrive(int drive) {
  Recorded().driveChanges.push_back(drive);
  Recorded().currentDrive = drive;
  return 0;
}

int _chdir(const char* path) {
  Recorded().dirChanges.push_back(path != nullptr ? path : "");
  return 0;
}
