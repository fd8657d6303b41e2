/*
 * Runs the whole tool: reads the options, picks the file named or else the bar's store, reads it
 * into a StoreDump and prints that as text or JSON. The listing goes to `out`, while errors and
 * the notes repeated for --json go to `err`, so they do not mix with the JSON.
 */
#include "tools/kvdump_run.h"

#include <string>
#include <vector>

#include "platform/host/program_options.h"
#include "platform/host/shown_text.h"
#include "platform/host/user_data_dir.h"

#include "tools/kvdump_print.h"
#include "tools/kvdump_read.h"

int RunKvdump(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  std::string store = host::ProgramFilesDir(host::RunningProgramDir()) + "/KELVANTO.STP";
  bool json = false;
  std::vector<std::string> files;
  host::ProgramOptions options{
      "kvdump",
      "Usage: kvdump [FILE] [--json]\n"
      "Lists everything a KELVANTO.STP holds: menus, items, startup list, settings, gauges.\n"
      "Without FILE it lists the bar's store:\n"
      "  " +
          store +
          "\n"
          "\n"
          "  --json     print it as JSON, for scripts\n"
          "  --help     show this help and exit\n"
          "  --version  show the version and exit\n",
      {{"--json", &json}},
      &files,
      1};
  int verdict = host::ReadOptions(options, argc, argv, out, err);
  if (verdict != host::RunProgram) return verdict;
  std::string path = files.empty() ? store : files[0];

  StoreDump dump = ReadStoreDump(path.c_str());
  if (!dump.error.empty()) {
    err << "kvdump: " << ShownText(dump.error) << "\n";
    // A script gets an object with the error on `out` as well; without --json the message on `err`
    // is all there is.
    if (json) PrintJsonError(dump, out);
    return 1;
  }
  if (json) {
    // The notes are in the JSON too; people running it by hand see them here.
    for (const auto& note : dump.notes) err << "kvdump: " << ShownText(note) << "\n";
    PrintJson(dump, out);
  } else {
    PrintText(dump, out);
  }
  return 0;
}
