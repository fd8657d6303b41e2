// A command line read once, by one rule: which words name the program and which are its
// arguments. The start reads a line so, and the launcher takes the program's directory from the
// same reading, so the two never disagree about where a path with blanks ends.
#pragma once

#include <string>
#include <vector>

#include "platform/host/program_search.h"
#include "platform/host/start_codes.h"
#include "platform/win/types.h"

namespace host {

struct CommandReading {
  bool found = false;           // the program names a file that can be started
  UINT failure = FileNotFound;  // why not, when it does not
  Program program;              // the file, when found
  // The program as the line names it, quotes dropped: the words it took (C:\OPT\MY TOOLS\RUN.SH),
  // or the first word when no run of words names a program.
  std::string programPath;
  std::vector<std::string> arguments;  // the words after it, quotes dropped, not yet translated
  std::string line;                    // the line as it was read
  // The drive and directory the program was found in, as DOS names made absolute when the line
  // was read (APPS\X.EXE read in C:\BAR gives C:\BAR\APPS): entering it later does not depend
  // on where the bar stands by then. Empty when the line names no directory or no program.
  std::string programDir;
};

// The first word is the program, or the longest run of unquoted words that names a program
// when a path holds blanks; a word in double quotes is one word.
CommandReading ReadCommandLine(const char* line);

// Starts the program of a line read before, as read, whatever directory is current now: a
// relative program is not looked for again after its own directory was entered. The codes are
// WinExec's, which is ReadCommandLine and this. Provided by the start (exec.cpp).
UINT StartReadLine(const CommandReading& reading, UINT showCommand);

}  // namespace host
