/*
 * Turns stored type and show codes into fixed words, with "unknown" for a code outside the handled
 * set, and counts the startup lines before the first empty one.
 */
#include "tools/kvdump_print.h"

std::string GaugeTypeName(int nType) {
  switch (nType) {
    case -1:
      return "none";
    case 0:
      return "GDI";
    case 1:
      return "User";
    case 2:
      return "memory";
    default:
      break;
  }
  // Type 3 gives 'C' + 0, drive C, and 26 gives 'C' + 23, drive Z; 27 or -2 falls through to
  // "unknown".
  if (nType >= 3 && nType <= 26) return std::string("drive ") + char('C' + nType - 3);
  return "unknown";
}

std::string ShowName(int bShow) {
  switch (bShow) {
    case 0:
      return "Normal";
    case 1:
      return "Maximized";
    case 2:
      return "Minimized";
    default:
      return "unknown";
  }
}

int StartupLinesInUse(const SETTINGSREC& settings) {
  int lines = 0;
  while (lines < StartupLines && settings.szStartup[lines][0] != '\0') ++lines;
  return lines;
}
