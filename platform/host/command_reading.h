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
};

// The first word is the program, or the longest run of unquoted words that names a program
// when a path holds blanks; a word in double quotes is one word.
CommandReading ReadCommandLine(const char* line);

}  // namespace host
