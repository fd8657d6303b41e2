/*
 * Replaces the drive, directory and start functions with ones that log each call in order, refused
 * ones included, and then answer from values a test can set. All of it is global state, so Reset
 * has to run between tests.
 */
#include "tests/launcher/recording_platform.h"

#include "platform/win/dos.h"
#include "platform/win/kernel.h"

namespace recording {

std::vector<std::string> Calls;
UINT NextStartCode = 33;
std::set<std::string> MissingDirs;

namespace {

constexpr int DriveC = 3;
int CurrentDrive = DriveC;

}  // namespace

void Reset() {
  Calls.clear();
  NextStartCode = 33;
  MissingDirs.clear();
  CurrentDrive = DriveC;
}

}  // namespace recording

int _getdrive() {
  return recording::CurrentDrive;
}

// Every letter counts as a drive here; what a missing drive does is the host's business.
int _chdrive(int drive) {
  recording::Calls.push_back("chdrive " + std::to_string(drive));
  if (drive < 1 || drive > 26) return -1;
  recording::CurrentDrive = drive;
  return 0;
}

int _chdir(const char* path) {
  recording::Calls.push_back("chdir \"" + std::string(path) + "\"");
  // Matches the path character for character, so case and a final backslash count.
  return path[0] == '\0' || recording::MissingDirs.count(path) != 0 ? -1 : 0;
}

UINT WinExec(LPCSTR commandLine, UINT showCommand) {
  recording::Calls.push_back("WinExec " + std::string(commandLine) + " " +
                             std::to_string(showCommand));
  return recording::NextStartCode;
}
