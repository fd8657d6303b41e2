// kvconv: converts the previous version's KELVANTO.INI of the current directory into
// KELVANTO.STP. Takes no arguments besides --help and --version.
#include <iostream>
#include <string>

#include "converter/run_converter.h"
#include "platform/host/program_options.h"
#include "platform/host/user_data_dir.h"

int main(int argc, char** argv) {
  // Used only in the help text; the conversion itself works in the current directory.
  std::string storeDir = host::ProgramFilesDir(host::RunningProgramDir());
  host::ProgramOptions options{
      "kvconv",
      "Usage: kvconv\n"
      "Converts the previous version's KELVANTO.INI in the current directory into KELVANTO.STP\n"
      "there, replacing any store that is there. Run it in the bar's store directory, with the\n"
      "bar not running, to bring the old settings over:\n"
      "  " +
          storeDir +
          "\n"
          "\n"
          "  --help     show this help and exit\n"
          "  --version  show the version and exit\n",
      {}};
  // Settled before the conversion starts: a verdict other than RunProgram ends the process here
  // and becomes its exit status.
  int verdict = host::ReadOptions(options, argc, argv, std::cout, std::cerr);
  if (verdict != host::RunProgram) return verdict;
  // RunConverter gives 1 for success, which turns into exit status 0; its 0 turns into 2.
  return ExitStatusFor(RunConverter());
}
