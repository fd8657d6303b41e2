// Running one test again in a copy of its test program, placed in a directory of the test's
// own: the program's own directory, and the store file beside it, then belong to that test.
#pragma once

#include <string>

// True in the copy.
bool RunningAsCopy();

struct CopyRun {
  int exitCode = -1;
  std::string output;
};

// A directory for the copy, beside the test program (so the copy may be executed there).
std::string ProgramCopyBase();
// Copies the running program into dir and runs the current test there; waits for its end. With
// readOnlyDir the copy runs in a directory it may not write, as an installed program does: the
// directory's write bits are taken away while it runs, and when the tests run as root the copy
// runs as the user nobody (root writes anywhere); dir must then be reachable by that user.
CopyRun RunCurrentTestAsCopy(const std::string& dir, bool readOnlyDir = false);
// The user the copy runs as in a read-only directory when the tests run as root.
constexpr unsigned CopyUserWhenRoot = 65534;
