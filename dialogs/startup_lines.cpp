/*
 * Packs a command and its show code into one fixed-width text line and takes them apart again.
 * CLOCK.EXE with show code 5 fills columns 0 to 8, blanks follow up to column 77, column 78 holds
 * 9, column 79 holds 5, and a NUL ends the line.
 */
#include "dialogs/startup_lines.h"

#include <cstring>

#include "store/bounded_text.h"

namespace {

constexpr int LengthColumn = 78;
constexpr int ShowColumn = 79;

}  // namespace

void MakeStartupLine(char* line, const char* command, WORD show) {
  std::memset(line, ' ', StartupLineWidth);
  int length = CutLength(command, StartupLineCommandLimit);
  std::memcpy(line, command, std::size_t(length));
  line[LengthColumn] = char(length);
  line[ShowColumn] = char(show & 0xFF);
  line[StartupLineWidth] = '\0';
}

void StartupLineCommand(const char* line, char* command, int size) {
  // A line without its columns (a show code of 0 ends it early) holds no more than its text.
  int whole = int(std::strlen(line));
  // An empty command stores 0 in column 78, which ends the line there, so it reads back as empty.
  // The unsigned cast keeps a raw byte above 127 from becoming a negative length.
  int length = whole > LengthColumn ? static_cast<unsigned char>(line[LengthColumn]) : 0;
  if (length > StartupLineCommandLimit) length = StartupLineCommandLimit;
  if (length > size - 1) length = CutLength(line, size - 1);
  std::memcpy(command, line, std::size_t(length));
  command[length] = '\0';
}

WORD StartupLineShow(const char* line) {
  bool whole = std::strlen(line) > std::size_t(ShowColumn);
  return whole && line[ShowColumn] == char(StartupShowNormal) ? StartupShowNormal
                                                              : StartupShowMinimized;
}
