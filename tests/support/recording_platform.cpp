/*
 * Answers the launcher's calls from one shared record instead of the host: each start or change of
 * drive or directory is added to it in the order made, and the result comes from values a test has
 * put there. Since the record outlives a test, ResetRecorded has to run before the next one counts
 * calls.
 */
#include "tests/support/recording_platform.h"

#include "platform/host/command_reading.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"

bool (*BarVisibleAtStart)() = nullptr;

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
  r.calls.push_back("WinExec " + std::string(commandLine) + " " + std::to_string(showCommand));
  bool barVisible = BarVisibleAtStart != nullptr && BarVisibleAtStart();
  r.starts.push_back({commandLine, showCommand, barVisible});
  // Codes are used up from the front: with {5} queued, the first start returns 5 and the second
  // laterStartCode.
  if (r.startCodes.empty()) return r.laterStartCode;
  UINT code = r.startCodes.front();
  r.startCodes.pop_front();
  return code;
}

// The launcher starts the line it read; the record is the line's, as WinExec's.
UINT host::StartReadLine(const host::CommandReading& reading, UINT showCommand) {
  return WinExec(reading.line.c_str(), showCommand);
}

int _getdrive() {
  return Recorded().currentDrive;
}

// Every letter counts as a drive here; what a missing drive does is the host's business.
int _chdrive(int drive) {
  RecordedPlatform& r = Recorded();
  r.calls.push_back("chdrive " + std::to_string(drive));
  r.driveChanges.push_back(drive);
  // The attempt is already recorded; a refused drive leaves currentDrive as it was.
  if (drive < 1 || drive > 26) return -1;
  r.currentDrive = drive;
  return 0;
}

int _chdir(const char* path) {
  RecordedPlatform& r = Recorded();
  std::string dir = path != nullptr ? path : "";
  r.calls.push_back("chdir \"" + dir + "\"");
  r.dirChanges.push_back(dir);
  return dir.empty() || r.missingDirs.count(dir) != 0 ? -1 : 0;
}
