// The command line of the three programs, read alike: long options that are flags, --help and
// --version, and for some programs operands.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace host {

// The version of the programs, as --version prints it.
const char* ProgramVersion();

struct OptionFlag {
  const char* name;  // with its dashes: "--replace"
  bool* set;
};

struct ProgramOptions {
  const char* program;  // "kvmain"
  std::string usage;    // what --help prints, ending in a newline
  std::vector<OptionFlag> flags;
  // Words that are not options go here; with none given, and more than maxOperands of them, the
  // command line is wrong.
  std::vector<std::string>* operands = nullptr;
  std::size_t maxOperands = 0;
};

constexpr int RunProgram = -1;
constexpr int WrongUsage = 2;

// Reads the arguments after the program name. --help prints the usage on out and --version the
// version, both giving exit status 0; an unknown option or a word too many is said on err with a
// pointer to --help, giving WrongUsage; otherwise the flags are set and the result is
// RunProgram. After "--" every word is an operand.
int ReadOptions(const ProgramOptions& options, int argc, const char* const* argv, std::ostream& out,
                std::ostream& err);

}  // namespace host
