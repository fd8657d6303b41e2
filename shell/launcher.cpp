#include "shell/launcher.h"

#include <cstring>
#include <string>

#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/load_error_message.h"
#include "store/tables.h"
#include "values/program_values.h"

std::string ProgramPathOf(const char* command);

namespace {

constexpr UINT HighestFailureCode = 32;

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

// The directory of a typed line: its last argument cut off, without drive. A program in double
// quotes is its own word, blanks and all. Its case stays: on this host it is part of the name.
void WorkPathOfCommandLine(const char* command, char* workPath, std::size_t size) {
  std::string copy(command);
  std::size_t lastSpace = copy.rfind(' ');
  std::size_t first = copy.find_first_not_of(" \t");
  if (first != std::string::npos && copy[first] == '"') {
    copy = ProgramPathOf(command);
  } else if (lastSpace != std::string::npos) {
    copy.resize(lastSpace);
  }
  PathParts parts;
  SplitPath(copy.c_str(), parts);
  CopyCut(workPath, parts.dir, size);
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

// Starts the line from where the launcher left the current directory, or first from the
// program's own directory.
int StartProgram(HWND owner, const char* command, UINT show, bool fromProgramDir) {
  if (fromProgramDir) ChangeToProgramDir(command);
  UINT code = WinExec(command, show) & 0xFFFF;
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
  if (index >= 0) {
    CopyCut(taken, ItemTable[index]->szWorkDir, sizeof ItemTable[index]->szWorkDir);
  } else {
    WorkPathOfCommandLine(command, taken, sizeof taken);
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
  return StartProgram(hMainWnd, command, ShowCommandOf(index), index < 0 || !inWorkPath);
}

// A program word in double quotes may hold blanks; the split then takes the word alone, without
// its quotes, since they would otherwise stand in for the drive.
std::string ProgramPathOf(const char* command) {
  const char* start = command;
  while (*start == ' ' || *start == '\t') ++start;
  if (*start != '"') return command;
  ++start;
  const char* end = std::strchr(start, '"');
  return end != nullptr ? std::string(start, end) : std::string(start);
}

void ChangeToProgramDir(const char* command) {
  PathParts parts;
  SplitPath(ProgramPathOf(command).c_str(), parts);
  std::string joined = std::string(parts.drive) + parts.dir;
  if (joined.empty()) return;

  joined.pop_back();
  _chdir(joined.c_str());
  if (parts.drive[0] != '\0') _chdrive(DriveNumberOf(parts.drive[0]));
}

int ExecProgram(HWND owner, const char* command, UINT show) {
  return StartProgram(owner, command, show, true);
}
