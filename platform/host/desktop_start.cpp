#include "platform/host/desktop_start.h"

#include <sys/stat.h>

#include "platform/host/desktop_entry.h"
#include "platform/host/detached_start.h"
#include "platform/host/drive_map.h"
#include "platform/host/home_dir.h"
#include "platform/host/program_search.h"
#include "platform/host/start_codes.h"

namespace host {

namespace {

// The terminal of the Debian alternatives, for launcher files that ask for one.
constexpr const char* TerminalProgram = "x-terminal-emulator";
// Opens an address with the user's preferred program, for launcher files of links.
constexpr const char* LinkOpener = "xdg-open";

std::string DirectoryOf(const std::string& file) {
  std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

bool SameDirectory(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The entry's own Path; else the current directory, which is the item's work path; but where
// that is the folder of the launcher file itself, only the step to the program's directory put
// it there, and the program starts in the home directory as a desktop starts it. "" keeps the
// current directory.
std::string StartDirectory(const DesktopEntry& entry, const std::string& entryFile) {
  if (!entry.path.empty() && IsHostDirectory(entry.path)) return entry.path;
  if (!SameDirectory(".", DirectoryOf(entryFile))) return "";
  std::string home = HomeDirectory();
  return !home.empty() && IsHostDirectory(home) ? home : "";
}

}  // namespace

UINT StartDesktopEntry(const std::string& entryFile, const std::vector<std::string>& arguments,
                       UINT showCommand) {
  DesktopEntry entry;
  switch (ReadDesktopFile(entryFile, entry)) {
    case DesktopFileRead::Read:
    case DesktopFileRead::NotUtf8:
      break;
    case DesktopFileRead::Unreadable:
    case DesktopFileRead::NotRegular:
      return FileNotFound;
    case DesktopFileRead::TooLarge:
    case DesktopFileRead::NoMainGroup:
      return InvalidFormat;
  }
  // A hidden entry counts as deleted; one whose TryExec program is missing is not installed.
  std::string file;
  UINT failure = FileNotFound;
  if (entry.hidden) return FileNotFound;
  if (!entry.tryExec.empty() && !FindHostProgram(entry.tryExec, file, failure)) {
    return FileNotFound;
  }

  std::vector<std::string> words;
  if (entry.type == "Link") {
    if (entry.url.empty()) return InvalidFormat;
    words = {LinkOpener, entry.url};
  } else if (entry.type == "Application") {
    words = DesktopExecWords(entry.exec, ExecFields{entry.icon, entry.localizedName, entryFile});
    if (words.empty()) return InvalidFormat;
    if (entry.terminal) words.insert(words.begin(), {TerminalProgram, "-e"});
    words.insert(words.end(), arguments.begin(), arguments.end());
  } else {
    return InvalidFormat;
  }
  if (!FindHostProgram(words[0], file, failure)) return failure;
  return StartDetached(file, words, StartDirectory(entry, entryFile), showCommand);
}

}  // namespace host
