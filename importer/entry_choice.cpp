#include "importer/entry_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "importer/main_categories.h"
#include "platform/host/desktop_entry.h"
#include "platform/host/drive_map.h"
#include "store/bounded_text.h"
#include "store/records.h"

namespace {

std::vector<std::string> Split(std::string_view list, char separator) {
  std::vector<std::string> words;
  while (!list.empty()) {
    std::size_t at = list.find(separator);
    if (at != 0) words.emplace_back(list.substr(0, at));
    if (at == std::string_view::npos) break;
    list.remove_prefix(at + 1);
  }
  return words;
}

bool Names(const std::vector<std::string>& list, const std::vector<std::string>& desktops) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& d) {
    return std::find(desktops.begin(), desktops.end(), d) != desktops.end();
  });
}

// OnlyShowIn names the desktops that show the entry, NotShowIn those that do not; a session
// without a desktop is named by neither.
bool ShownOn(const host::DesktopEntry& entry, const std::vector<std::string>& desktops) {
  if (!entry.onlyShowIn.empty() && !Names(entry.onlyShowIn, desktops)) return false;
  return !Names(entry.notShowIn, desktops);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

Skip FromRead(host::DesktopFileRead read) {
  switch (read) {
    case host::DesktopFileRead::Read:
      return Skip::Taken;
    case host::DesktopFileRead::NotUtf8:
      return Skip::NotUtf8;
    case host::DesktopFileRead::NotRegular:
      return Skip::NotRegular;
    case host::DesktopFileRead::TooLarge:
      return Skip::TooLarge;
    case host::DesktopFileRead::NoMainGroup:
      return Skip::NoMainGroup;
    case host::DesktopFileRead::Unreadable:
      break;
  }
  return Skip::Unreadable;
}

// A name becomes one line of a menu, shown as it stands: line breaks and tabs become blanks,
// and an ampersand is doubled, since a single one would mark the next letter as the mnemonic.
std::string ItemName(const std::string& name) {
  std::string line;
  for (char c : name) {
    if (c == '&') line += '&';
    line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  char field[ItemNameSize];
  int length = CopyText(field, sizeof field, line.c_str());
  // A cut between the two of a pair would leave a mark with nothing to mark.
  int ampersands = 0;
  while (ampersands < length && field[length - 1 - ampersands] == '&') ++ampersands;
  if (ampersands % 2 == 1) field[length - 1] = '\0';
  return field;
}

Skip CommandFor(const std::string& file, std::string& command) {
  std::string dosPath;
  if (!host::HostToDos(file, dosPath)) return Skip::NoDosName;
  command = dosPath.find(' ') != std::string::npos ? "\"" + dosPath + "\"" : dosPath;
  // Cut, it would name another file or none.
  return command.size() < std::size_t(CommandSize) ? Skip::Taken : Skip::PathTooLong;
}

}  // namespace

const char* SkipText(Skip skip) {
  static constexpr const char* Texts[SkipKinds] = {
      "taken",
      "unreadable",
      "not a regular file",
      "larger than 1 MB",
      "not UTF-8",
      "no [Desktop Entry] group",
      "Hidden",
      "not an application",
      "the bar's own entry",
      "NoDisplay",
      "not shown on this desktop",
      "TryExec program missing",
      "no program to start",
      "no name",
      "path without a DOS name",
      "path too long for a command line",
  };
  int k = int(skip);
  return k >= 0 && k < SkipKinds ? Texts[k] : "?";
}

bool IsOwnEntry(const std::string& id, const std::vector<std::string>& execWords) {
  // The menu entry is installed as kelvanto.desktop, and so is the session entry among the
  // sessions; the session entry starts the session script, the menu entry kvmain.
  if (id == "kelvanto.desktop") return true;
  if (execWords.empty()) return false;
  const std::string& program = execWords.front();
  std::size_t slash = program.rfind('/');
  std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  return name == "kvmain" || name == "kelvanto-session";
}

std::vector<std::string> CurrentDesktops() {
  const char* value = std::getenv("XDG_CURRENT_DESKTOP");
  return Split(value != nullptr ? value : "", ':');
}

bool ProgramIsThere(const std::string& tryExec) {
  if (tryExec.find('/') != std::string::npos) return IsExecutableFile(tryExec);
  const char* path = std::getenv("PATH");
  // Desktops never look in the current directory, so an empty PATH element does not count.
  for (const std::string& dir :
       Split(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin", ':')) {
    if (IsExecutableFile(dir + "/" + tryExec)) return true;
  }
  return false;
}

Skip ChooseEntry(const EntryFile& file, const std::vector<std::string>& desktops,
                 Application& app) {
  app = Application{};
  host::DesktopEntry entry;
  Skip read = FromRead(host::ReadDesktopFile(file.path, entry));
  if (read != Skip::Taken) return read;
  // A hidden entry counts as deleted, whatever else it says.
  if (entry.hidden) return Skip::Hidden;
  if (entry.type != "Application") return Skip::NotApplication;
  std::vector<std::string> words = host::DesktopExecWords(entry.exec);
  if (IsOwnEntry(file.id, words)) return Skip::OwnEntry;
  if (entry.noDisplay) return Skip::NoDisplay;
  if (!ShownOn(entry, desktops)) return Skip::OtherDesktop;
  if (!entry.tryExec.empty() && !ProgramIsThere(entry.tryExec)) return Skip::NoTryExec;
  if (words.empty()) return Skip::NoProgram;
  app.name = ItemName(entry.localizedName);
  if (app.name.find_first_not_of(' ') == std::string::npos) return Skip::NoName;
  Skip command = CommandFor(file.path, app.command);
  if (command != Skip::Taken) return command;
  app.file = file.path;
  app.kind = MenuKindOf(entry.categories);
  return Skip::Taken;
}
