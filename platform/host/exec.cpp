// Starting programs. The command line is taken apart as the user wrote it, the program is found
// through the drive map or the search path, and it is started detached from the bar, with a
// failure to start it reported at once as one of the codes 0..32 that the launcher knows how to
// explain.
#include <string>
#include <vector>

#include "platform/host/command_words.h"
#include "platform/host/desktop_start.h"
#include "platform/host/detached_start.h"
#include "platform/host/exec_record.h"
#include "platform/host/program_search.h"
#include "platform/host/start_codes.h"
#include "platform/win/kernel.h"

namespace {

constexpr const char* BatchShell = "/bin/sh";
// Opens a document or a folder with the application the desktop associates with it.
constexpr const char* DocumentOpener = "xdg-open";

UINT LastShow = 0;

}  // namespace

namespace host {

UINT LastShowCommand() {
  return LastShow;
}

}  // namespace host

UINT WinExec(LPCSTR commandLine, UINT showCommand) {
  using namespace host;
  LastShow = showCommand;
  if (commandLine == nullptr) return FileNotFound;
  std::vector<Word> words = SplitCommandLine(commandLine);
  if (words.empty() || words[0].text.empty()) return FileNotFound;

  Program program;
  UINT failure = FileNotFound;
  std::size_t used = 1;
  if (!FindProgramWithBlanks(commandLine, words, program, failure, used)) return failure;

  std::vector<std::string> arguments;
  for (std::size_t i = used; i < words.size(); ++i)
    arguments.push_back(HostArgument(words[i].text));
  switch (program.kind) {
    case ProgramKind::Binary:
      break;
    case ProgramKind::Batch:
      arguments.insert(arguments.begin(), {BatchShell, program.file});
      return StartDetached(BatchShell, arguments, "", showCommand);
    case ProgramKind::Desktop:
      return StartDesktopEntry(program.file, arguments, showCommand);
    case ProgramKind::Document: {
      std::string opener;
      if (!FindHostProgram(DocumentOpener, opener, failure)) return failure;
      return StartDetached(opener, {DocumentOpener, program.file}, "", showCommand);
    }
  }
  arguments.insert(arguments.begin(), program.name);
  return StartDetached(program.file, arguments, "", showCommand);
}
