/*
 * Works on a copy, because cutting the argument and capitalising change the text in place.
 */
#include "converter/work_path.h"

#include <cstdio>
#include <cstring>

#include "platform/win/dos.h"

void WorkPathFromCommand(const char* command, char* workPath, int size) {
  char copy[PathPartSize];
  std::snprintf(copy, sizeof copy, "%s", command);
  // "c:\bin\ed.exe a.txt" becomes "c:\bin\ed.exe" here and "C:\BIN\" in the end.
  if (char* lastBlank = std::strrchr(copy, ' ')) *lastBlank = '\0';

  UpperCaseAscii(copy);

  PathParts parts;
  SplitPath(copy, parts);

  if (parts.drive[0] != '\0') {
    std::snprintf(workPath, size_t(size), "%s%s", parts.drive, parts.dir);
  } else {
    workPath[0] = '\0';
  }
}
