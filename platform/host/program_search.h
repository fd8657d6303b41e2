// Finding the program a command line names: through the drive map when it has a drive or a
// directory, else in the current directory and then on the search path; a name without
// extension also matches the DOS program file, and names match without regard to case.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/host/command_words.h"
#include "platform/win/types.h"

namespace host {

enum class ProgramKind {
  Binary,    // run as it is
  Batch,     // a batch file without execute permission, run by the shell
  Desktop,   // a desktop launcher file, run by its Exec line
  Document,  // a document or a folder, opened with the application the desktop gives it
};

struct Program {
  std::string file;  // host path of the file to run
  std::string name;  // what the program is told it was called
  ProgramKind kind = ProgramKind::Binary;
};

// The program of a split command line. An unquoted line whose first word names no program may
// hold a path with blanks, as a file chooser or a drop hands it over: the longest leading run of
// words that names a program is taken for it. used tells how many words it took; failure is the
// start code when nothing is found.
bool FindProgramWithBlanks(const char* line, const std::vector<Word>& words, Program& program,
                           UINT& failure, std::size_t& used);

// A program named in a launcher file's Exec line: a host path, or a name on the search path (the
// current directory is not searched, as desktops do not search it).
bool FindHostProgram(const std::string& name, std::string& file, UINT& failure);

}  // namespace host
