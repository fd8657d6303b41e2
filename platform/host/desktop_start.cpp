#include "platform/host/desktop_start.h"

#include "platform/host/desktop_entry.h"
#include "platform/host/detached_start.h"
#include "platform/host/drive_map.h"
#include "platform/host/program_search.h"
#include "platform/host/start_codes.h"

namespace host {

namespace {

// The terminal of the Debian alternatives, for launcher files that ask for one.
constexpr const char* TerminalProgram = "x-terminal-emulator";

}  // namespace

UINT StartDesktopEntry(const std::string& entryFile, const std::vector<std::string>& arguments,
                       UINT showCommand) {
  DesktopEntry entry;
  if (!ReadDesktopEntry(entryFile, entry)) return InvalidFormat;
  std::vector<std::string> words = DesktopExecWords(entry.exec);
  if (entry.terminal) words.insert(words.begin(), {TerminalProgram, "-e"});
  std::string file;
  UINT failure = FileNotFound;
  if (!FindHostProgram(words[0], file, failure)) return failure;
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::string dir = !entry.path.empty() && IsHostDirectory(entry.path) ? entry.path : "";
  return StartDetached(file, words, dir, showCommand);
}

}  // namespace host
