/*
 * Reads a command line in two passes. The first sorts the words into operands and options, answers
 * --help and --version at once and stops at the first unknown option; the second sets the flags,
 * and runs only when the whole line is accepted. So a refused line changes neither the caller's
 * flags nor its operand list.
 */
#include "platform/host/program_options.h"

#include <cstring>

namespace host {

namespace {

// Said after the version, as the file LICENSE at the root of the sources grants it.
constexpr const char* ProgramLicense =
    "Copyright (c) 2027 The Kelvanto developers\n"
    "MIT License: free to use, copy, modify and distribute, with no warranty;\n"
    "the file LICENSE (in the package, its copyright file) has the full text.\n";

}  // namespace

const char* ProgramVersion() {
  return KV_VERSION;
}

int ReadOptions(const ProgramOptions& options, int argc, const char* const* argv, std::ostream& out,
                std::ostream& err) {
  std::vector<std::string> operands;
  bool onlyOperands = false;
  const char* wrong = nullptr;
  for (int k = 1; k < argc && wrong == nullptr; ++k) {
    const char* word = argv[k];
    // A lone - is an operand, and so is an empty word, whose first character is the terminator.
    if (onlyOperands || word[0] != '-' || std::strcmp(word, "-") == 0) {
      operands.emplace_back(word);
      continue;
    }
    if (std::strcmp(word, "--") == 0) {
      onlyOperands = true;
    } else if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
      out << options.usage;
      return 0;
    } else if (std::strcmp(word, "--version") == 0) {
      out << options.program << " " << ProgramVersion() << "\n" << ProgramLicense;
      return 0;
    } else {
      wrong = word;
      for (const OptionFlag& flag : options.flags) {
        if (std::strcmp(word, flag.name) == 0) wrong = nullptr;
      }
    }
  }
  if (wrong != nullptr) {
    err << options.program << ": unknown option " << wrong << "\n";
  } else if (operands.size() > (options.operands != nullptr ? options.maxOperands : 0)) {
    // With maxOperands 2, the words a b c name c, the first one too many.
    err << options.program << ": unexpected argument " << operands[options.maxOperands] << "\n";
  } else {
    for (int k = 1; k < argc; ++k) {
      // Words behind -- are operands, even one spelt like a flag, so they must set nothing.
      if (std::strcmp(argv[k], "--") == 0) break;
      for (const OptionFlag& flag : options.flags) {
        if (std::strcmp(argv[k], flag.name) == 0) *flag.set = true;
      }
    }
    if (options.operands != nullptr) *options.operands = operands;
    return RunProgram;
  }
  err << "Try '" << options.program << " --help' for more information.\n";
  return WrongUsage;
}

}  // namespace host
