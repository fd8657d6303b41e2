// kvimport: the desktop entries of the installed applications become items of the store.
#pragma once

#include <ostream>
#include <string>

struct ImportOptions {
  std::string store;  // host path of the store file; "" for KELVANTO.STP of the current directory
  bool dryRun = false;
  bool verbose = false;
};

// Imports into the store and prints the summary on out, failures on err. 0 when the store holds
// the new items (or nothing was to be added, or it was a dry run); 2 when the store could not be
// read or written, and then it is as it was.
int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err);

// The whole program: its command line, then RunImport. --help and --version give 0, a wrong
// command line 2.
int RunKvimport(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
