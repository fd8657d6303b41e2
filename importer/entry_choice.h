// Which desktop entries become items, and what an item takes from its entry.
#pragma once

#include <string>
#include <vector>

#include "importer/entry_files.h"

// Why an entry was passed over; Taken for one that becomes an item.
enum class Skip {
  Taken,
  Unreadable,
  NotRegular,
  TooLarge,
  NotUtf8,
  NoMainGroup,
  Hidden,
  NotApplication,
  OwnEntry,
  NoDisplay,
  OtherDesktop,
  NoTryExec,
  NoProgram,
  NoName,
  NoDosName,
  PathTooLong,
};
constexpr int SkipKinds = int(Skip::PathTooLong) + 1;

// The words the summary gives for a reason.
const char* SkipText(Skip skip);

struct Application {
  std::string file;     // the entry's host path
  std::string name;     // the name of the user's language as a menu shows it, cut to its field
  std::string command;  // the entry's DOS path, in quotes when it holds a blank
  int kind = 0;         // its menu (main_categories.h)
};

// The desktops of this session (XDG_CURRENT_DESKTOP, separated by colons; none when unset or
// empty).
std::vector<std::string> CurrentDesktops();
// The program of TryExec: a path is looked at as it stands, a bare name on PATH. True when an
// executable file is there.
bool ProgramIsThere(const std::string& tryExec);

// True for the bar's own entries, its menu entry and its session entry: by the desktop file id
// of either, or by the program their Exec line starts (its first word, with or without a
// folder). As an item either would start a second bar, which only says one is running.
bool IsOwnEntry(const std::string& id, const std::vector<std::string>& execWords);

// Reads the entry and decides. Only an application that is neither hidden nor kept out of menus
// nor the bar's own, shown on one of these desktops, whose TryExec program is there and which has
// a program to start and a name is taken; its item is filled in app.
Skip ChooseEntry(const EntryFile& file, const std::vector<std::string>& desktops, Application& app);
