// Starting programs. The command line is read once (command_reading.h), the program found
// through the drive map or the search path, and it is started detached from the bar, with a
// failure to start it reported at once as one of the codes 0..32 that the launcher knows how to
// explain.
#include <string>
#include <vector>

#include "platform/host/command_reading.h"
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
  return host::StartReadLine(host::ReadCommandLine(commandLine), showCommand);
}

namespace host {

UINT StartReadLine(const CommandReading& reading, UINT showCommand) {
  LastShow = showCommand;
  if (!reading.found) return reading.failure;
  const Program& program = reading.program;
  UINT failure = FileNotFound;

  std::vector<std::string> arguments;
  for (const std::string& word : reading.arguments) arguments.push_back(HostArgument(word));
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

}  // namespace host
