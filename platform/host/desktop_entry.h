// Launcher files of the free desktops (.desktop): the entry they describe, and its command line
// taken apart into the words that are handed to the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// The keys of the main group, each as its first occurrence gave it, with the escapes of a string
// value undone. A key that is missing leaves its field empty or false.
struct DesktopEntry {
  std::string type;                          // Application, Link or Directory
  std::string name;                          // the Name key, not localised
  std::string localizedName;                 // Name[xx] for the user's language, else the Name key
  std::vector<std::string> translatedNames;  // every Name[xx], in the file's order
  std::string exec;                          // the Exec key
  std::string tryExec;  // a program that must be there for the entry to be offered
  std::string path;     // the directory the program is to start in, or ""
  std::string url;      // the address a Link entry stands for
  std::string icon;
  std::vector<std::string> categories;
  std::vector<std::string> onlyShowIn;  // desktops that alone show the entry
  std::vector<std::string> notShowIn;   // desktops that do not show it
  bool terminal = false;
  bool hidden = false;     // the entry counts as deleted
  bool noDisplay = false;  // the entry exists but is not to be listed in menus
};

// The user's language for messages as the C library picks it: LC_ALL, else LC_MESSAGES, else
// LANG ("" when none is set).
std::string MessagesLocale();

// Takes the keys of the main group from the text of a desktop file. locale (de_DE.UTF-8@euro)
// chooses the Name[xx] that becomes localizedName: de_DE@euro, de_DE, de@euro, de in this order.
// False when the text has no main group.
bool ParseDesktopEntry(std::string_view text, const std::string& locale, DesktopEntry& entry);

enum class DesktopFileRead {
  Read,
  NotUtf8,      // read and taken, but the text is not UTF-8: a malformed entry
  Unreadable,   // missing, not permitted, or a read error
  NotRegular,   // a directory, FIFO, device or socket: never opened for reading
  TooLarge,     // above the bound of a launcher file
  NoMainGroup,  // no [Desktop Entry] group: not a desktop file
};

// Launcher files are small; a larger file is not one.
constexpr long MostDesktopFileBytes = 1 << 20;

// Reads a desktop file (host path) for the user's language. Only a regular file is read, opened
// without waiting on it, at most MostDesktopFileBytes. The entry is filled for Read and NotUtf8.
DesktopFileRead ReadDesktopFile(const std::string& hostPath, DesktopEntry& entry);

// Reads a .desktop file (host path). False when it is not an application entry with a program
// to start.
bool ReadDesktopEntry(const std::string& hostPath, DesktopEntry& entry);

// What the field codes of an Exec line stand for, besides the files handed over.
struct ExecFields {
  std::string icon;  // %i gives "--icon" and this, when it is not empty
  std::string name;  // %c: the translated name
  std::string file;  // %k: the desktop file itself
};

// The Exec line as argument words: quoting undone, the field codes for files removed and those
// of fields expanded, except inside quotes, where they stay as written.
std::vector<std::string> DesktopExecWords(const std::string& exec, const ExecFields& fields);
// The same with every field empty: every field code removed.
std::vector<std::string> DesktopExecWords(const std::string& exec);

}  // namespace host
