// Launcher files of the free desktops (.desktop): the application entry they describe, and its
// command line taken apart into the words that are handed to the program.
#pragma once

#include <string>
#include <vector>

namespace host {

struct DesktopEntry {
  std::string name;  // the Name key, not localised
  std::string exec;  // the Exec key with the escapes of a string value undone
  std::string path;  // the Path key: the directory the program is to start in, or ""
  bool terminal = false;
};

// Reads a .desktop file (host path). False when it is not a valid application entry.
bool ReadDesktopEntry(const std::string& hostPath, DesktopEntry& entry);

// The Exec line as argument words: field codes removed, quoting undone.
std::vector<std::string> DesktopExecWords(const std::string& exec);

}  // namespace host
