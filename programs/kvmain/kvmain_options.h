// kvmain's command line.
#pragma once

#include <ostream>

struct KvmainOptions {
  bool replace = false;  // end the bar that runs on this display and take its place
  bool shell = false;    // run as the session's shell, whatever else runs
};

// host::RunProgram when the bar is to start with these options, else the exit status after
// --help, --version or a wrong command line (said on out or err).
int ReadKvmainOptions(int argc, const char* const* argv, KvmainOptions& options, std::ostream& out,
                      std::ostream& err);
