#include "shell/launcher.h"

#include <cstring>
#include <string>

#include "platform/host/command_reading.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/load_error_message.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

constexpr UINT HighestFailureCode = 32;
constexpr UINT PathNotFoundCode = 3;

bool IsDriveLetterAndColon(const char* text) {
  char letter = text[0];
  bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  return isLetter && text[1] == ':';
}

int DriveNumberOf(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  return letter - 64;
}

void CopyCut(char* target, const char* source, std::size_t size) {
  std::size_t length = strnlen(source, size - 1);
  std::memcpy(target, source, length);
  target[length] = '\0';
}

// The directory of a typed line: its program's, without drive. Its case stays: on this host it
// is part of the name.
void WorkPathOfCommandLine(const host::CommandReading& reading, char* workPath, std::size_t size) {
  PathParts parts;
  SplitPath(reading.programPath.c_str(), parts);
  CopyCut(workPath, parts.dir, size);
}

// The separator that ends the directory goes, except the root's own: C:\TOOL.EXE starts in C:\.
// A program named with a drive alone (D:TOOL.EXE) starts in that drive's current directory. A
// program found is entered where it was found, so a relative one (APPS\X.EXE) is not taken
// relative to a directory entered since the line was read.
bool EnterProgramDir(const host::CommandReading& reading) {
  PathParts parts;
  SplitPath(reading.programPath.c_str(), parts);
  bool entered = true;
  if (parts.dir[0] != '\0') {
    std::string dir = reading.programDir;
    if (dir.empty()) {
      dir = std::string(parts.drive) + parts.dir;
      if (std::strlen(parts.dir) > 1) dir.pop_back();
    }
    entered = _chdir(dir.c_str()) == 0;
  }
  if (parts.drive[0] != '\0') _chdrive(DriveNumberOf(parts.drive[0]));
  // A line that names no program fails at its start, with its own code.
  return entered || !reading.found;
}

UINT ShowCommandOf(int index) {
  if (index < 0) return SW_SHOW;
  switch (ItemTable[index]->bShow) {
    case 2:
      return SW_SHOWMINIMIZED;
    case 1:
      return SW_SHOWMAXIMIZED;
    default:
      return SW_SHOWNORMAL;
  }
}

bool EndsInSeparator(const char* path) {
  std::size_t length = std::strlen(path);
  return length > 0 && (path[length - 1] == '\\' || path[length - 1] == '/');
}

// Starts the line as read, from where the launcher left the current directory, or first from
// the program's own directory. A program that is there but whose directory cannot be entered is
// not started from wherever the bar stands: that is told as a path not found.
int StartProgram(HWND owner, const host::CommandReading& reading, UINT show, bool fromProgramDir) {
  UINT code = PathNotFoundCode;
  if (!fromProgramDir || EnterProgramDir(reading)) {
    code = host::StartReadLine(reading, show) & 0xFFFF;
  }
  if (code > HighestFailureCode) return 1;

  std::string message = LoadErrorMessage(code);
  char caption[256];
  LoadString(hInst, string_ids::StartFailureCaption, caption, sizeof caption);
  MessageBox(owner, message.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
  return 0;
}

}  // namespace

int LaunchItem(const char* command, int index) {
  char taken[PathPartSize];
  // A typed line is read where the bar stands, before its directory becomes the work path.
  host::CommandReading typed;
  if (index >= 0) {
    CopyCut(taken, ItemTable[index]->szWorkDir, sizeof ItemTable[index]->szWorkDir);
  } else {
    typed = host::ReadCommandLine(command);
    WorkPathOfCommandLine(typed, taken, sizeof taken);
  }

  // The separator that ends a directory goes; a work path typed without one names its
  // directory whole. The case stays as stored.
  char workPath[PathPartSize];
  std::strcpy(workPath, taken);
  std::size_t length = std::strlen(workPath);
  if (length > 1 && EndsInSeparator(workPath)) workPath[length - 1] = '\0';

  if (IsDriveLetterAndColon(taken)) _chdrive(DriveNumberOf(taken[0]));
  bool inWorkPath = _chdir(workPath) == 0;

  // An item whose work path is a directory starts there; the program's own directory is made
  // current only where there is no such work path.
  // An item's line is read in its work path, which a relative program may be relative to.
  const host::CommandReading reading = index < 0 ? typed : host::ReadCommandLine(command);
  return StartProgram(hMainWnd, reading, ShowCommandOf(index), index < 0 || !inWorkPath);
}

bool ChangeToProgramDir(const char* command) {
  return EnterProgramDir(host::ReadCommandLine(command));
}

int ExecProgram(HWND owner, const char* command, UINT show) {
  return StartProgram(owner, host::ReadCommandLine(command), show, true);
}
