// The command lines of kvmain, kvconv and kvdump: --help and --version end at once with 0 and
// open no display, a wrong command line ends with 2 and says so; read alike by one reader.
#include "platform/host/program_options.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Words = std::vector<const char*>;

// One command line and what reading it must leave behind: the result, the flag, the operands and a
// piece of each output stream. Every field is checked in each case, so an empty operand list
// claims that nothing was handed over, and an empty out or err claims that nothing was written
// there. A text that is not empty need only occur somewhere in the stream.
struct ReadCase {
  const char* what;
  Words argv;
  int result;
  bool replace;
  std::vector<std::string> operands;
  const char* out;  // found in the standard output; "" for none at all
  const char* err;  // found in the standard error; "" for none at all
};

class ReadOptionsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadOptionsTest, GivesThis) {
  const ReadCase& c = GetParam();
  bool replace = false;
  std::vector<std::string> operands;
  // The reader writes through the pointers given here, so both locals are made afresh for each
  // case and a value left by one case can't reach the next. The closing 1 is the number of
  // operands the tool takes: with "a" and "b" on the line, b is the one complained of.
  host::ProgramOptions options{
      "tool", "Usage: tool [--replace] [FILE]\n", {{"--replace", &replace}}, &operands, 1};
  std::ostringstream out, err;
  // The words hold no null pointer at their end, as the argv of main does, so the reader has to
  // stop at the count. The first word is the program's own place and is not read as an operand:
  // {"tool"} alone must give none.
  EXPECT_EQ(host::ReadOptions(options, int(c.argv.size()), c.argv.data(), out, err), c.result)
      << c.what;
  EXPECT_EQ(replace, c.replace) << c.what;
  EXPECT_EQ(operands, c.operands) << c.what;
  // An empty text is found at the start of whatever stands in the stream, so find would pass here
  // on any output. Silence needs the comparison with "" instead.
  if (c.out[0] == '\0') {
    EXPECT_EQ(out.str(), "") << c.what;
  } else {
    EXPECT_NE(out.str().find(c.out), std::string::npos) << c.what << ": " << out.str();
  }
  if (c.err[0] == '\0') {
    EXPECT_EQ(err.str(), "") << c.what;
  } else {
    EXPECT_NE(err.str().find(c.err), std::string::npos) << c.what << ": " << err.str();
  }
}

// This is the constant host::RunProgram, the result that tells a program to go on with its work.
// It is not the function RunProgram further down, which starts a program.
constexpr int Run = host::RunProgram;
constexpr int Wrong = host::WrongUsage;

// Several cases fix when results are handed over. In "--replace --bogus" and "--replace --help"
// the flag comes first, yet replace must stay false; in "a b" the first operand is acceptable, yet
// operands must stay empty. So the whole line has to be judged before anything is stored. After
// "--" the word "--replace" is an operand and leaves the flag alone, while the "--" itself is not
// handed over.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReadOptionsTest,
    ::testing::Values(
        ReadCase{"nothing", {"tool"}, Run, false, {}, "", ""},
        ReadCase{"a flag", {"tool", "--replace"}, Run, true, {}, "", ""},
        ReadCase{"an operand", {"tool", "a.stp"}, Run, false, {"a.stp"}, "", ""},
        ReadCase{"flag after operand", {"tool", "a", "--replace"}, Run, true, {"a"}, "", ""},
        ReadCase{"help", {"tool", "--help"}, 0, false, {}, "Usage: tool", ""},
        ReadCase{"short help", {"tool", "-h"}, 0, false, {}, "Usage: tool", ""},
        ReadCase{
            "help wins over flags", {"tool", "--replace", "--help"}, 0, false, {}, "Usage", ""},
        ReadCase{"version", {"tool", "--version"}, 0, false, {}, "tool 2.10a\n", ""},
        ReadCase{"license", {"tool", "--version"}, 0, false, {}, "\nMIT License: ", ""},
        ReadCase{"unknown option",
                 {"tool", "--bogus"},
                 Wrong,
                 false,
                 {},
                 "",
                 "tool: unknown option --bogus"},
        ReadCase{"unknown short option", {"tool", "-x"}, Wrong, false, {}, "", "--help"},
        ReadCase{"a prefix is no option", {"tool", "--rep"}, Wrong, false, {}, "", "--rep"},
        ReadCase{"unknown option sets no flag",
                 {"tool", "--replace", "--bogus"},
                 Wrong,
                 false,
                 {},
                 "",
                 "unknown option --bogus"},
        ReadCase{"one operand too many",
                 {"tool", "a", "b"},
                 Wrong,
                 false,
                 {},
                 "",
                 "unexpected argument b"},
        ReadCase{"after -- a dash word is an operand",
                 {"tool", "--", "--replace"},
                 Run,
                 false,
                 {"--replace"},
                 "",
                 ""},
        ReadCase{"a lone dash is an operand", {"tool", "-"}, Run, false, {"-"}, "", ""}));

// The programs themselves, run as a user or a session script runs them, without a display.
struct ProgramCase {
  const char* program;
  // The words as they would be typed: the text is pasted into a shell command, so a space parts
  // two arguments and "a b" reaches the program as a and b.
  const char* arguments;
  int status;
  // Found in the output stream it is named for, or "" when that stream must stay empty. These are
  // strings, not literals, because some are put together from the store's path.
  std::string out;
  std::string err;
};

// What the programs are given as XDG_DATA_HOME; nothing is made there.
constexpr const char* DataHome = "/nonexistent/data";

struct Ran {
  // Stands when no program could be started or when it did not exit by itself. Exit statuses run
  // from 0 to 255, so -1 can match no case of the tables.
  int status = -1;
  std::string out, err;
};

// Reads to the end in pieces of at most 4096 bytes, adding only the n bytes each read gave. A file
// that can't be opened gives the same empty text as an empty file.
std::string ReadAll(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Runs the program through the shell and waits for its end. A pipe from popen carries one stream
// only, so the standard output comes through the pipe and the standard error through a temporary
// file; kept apart, each can be required to be empty.
Ran RunProgram(const std::string& program, const std::string& arguments) {
  // An array and not a pointer to a literal, since mkstemp writes the name it chose over the six
  // X's.
  char errPath[] = "/tmp/kv-options-err-XXXXXX";
  int fd = ::mkstemp(errPath);
  // Only the name is needed: the shell opens the file again for "2>".
  if (fd >= 0) ::close(fd);
  // Without DISPLAY no X display is found, even when the tests run inside a session, and the fixed
  // XDG_DATA_HOME makes the store's path in the help text the same on each machine. The input from
  // /dev/null ends at once, so a program that reads it doesn't wait for a terminal.
  std::string command =
      "env -u DISPLAY XDG_RUNTIME_DIR=/nonexistent XDG_DATA_HOME=" + std::string(DataHome) + " " +
      program + " " + arguments + " 2>" + errPath + " </dev/null";
  Ran ran;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) ran.out.append(buffer, n);
  // The output was read to its end first, because a program facing a full pipe would stand still
  // while pclose waits for it. The error file is read only afterwards, when the program has
  // finished writing it.
  int status = ::pclose(pipe);
  // pclose gives a wait status, not the exit status: on Linux an exit with 2 arrives as 512. The
  // exit status may be taken out only if the process exited by itself.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.err = ReadAll(errPath);
  std::remove(errPath);
  return ran;
}

class ProgramOptionsTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramOptionsTest, EndsSo) {
  const ProgramCase& c = GetParam();
  Ran ran = RunProgram(c.program, c.arguments);
  std::string what = std::string(c.program) + " " + c.arguments;
  // Both streams go into the message, so a wrong status shows at once what the program had to say.
  EXPECT_EQ(ran.status, c.status) << what << "\n" << ran.out << ran.err;
  if (c.out.empty()) {
    EXPECT_EQ(ran.out, "") << what;
  } else {
    EXPECT_NE(ran.out.find(c.out), std::string::npos) << what << ": " << ran.out;
  }
  if (c.err.empty()) {
    EXPECT_EQ(ran.err, "") << what;
  } else {
    EXPECT_NE(ran.err.find(c.err), std::string::npos) << what << ": " << ran.err;
  }
}

// The programs of the build lie in a bin directory, which holds programs and no data: they keep
// their store in the user's data directory, as installed programs do.
const std::string StoreDir = std::string(DataHome) + "/kelvanto";
// Comes to /nonexistent/data/kelvanto/KELVANTO.STP. It must stay below StoreDir, as constants made
// at run time are initialised in the order in which they stand in the file.
const std::string TheStore = StoreDir + "/KELVANTO.STP";

// A case looks for one piece per stream, so --help and --version are run once for each piece
// wanted. The status tells two failures apart: 2 for a line that was refused, 1 for a line that
// was accepted before the work itself failed.
INSTANTIATE_TEST_SUITE_P(
    Kvmain, ProgramOptionsTest,
    ::testing::Values(
        ProgramCase{KVMAIN_BIN, "--help", 0, "Usage: kvmain [--replace] [--shell]", ""},
        ProgramCase{KVMAIN_BIN, "--help", 0, "--replace  end the bar running on this display", ""},
        ProgramCase{KVMAIN_BIN, "--help", 0, "Store: " + TheStore + "\n", ""},
        ProgramCase{KVMAIN_BIN, "--replace --help", 0, "Usage: kvmain", ""},
        ProgramCase{KVMAIN_BIN, "--version", 0, "kvmain 2.10a\n", ""},
        ProgramCase{KVMAIN_BIN, "--version", 0, "The Kelvanto developers\nMIT License", ""},
        ProgramCase{KVMAIN_BIN, "--bogus", 2, "", "kvmain: unknown option --bogus"},
        ProgramCase{KVMAIN_BIN, "file", 2, "", "kvmain: unexpected argument file"},
        // Options it knows reach the bar, which then finds no display.
        ProgramCase{KVMAIN_BIN, "--shell --replace", 1, "", "cannot open the X display"}));

// The line end after StoreDir makes this the folder itself: a line with the store file in that
// folder would go on with "/KELVANTO.STP" and not match. KELVANTO.INI is refused because kvconv
// takes no operand.
INSTANTIATE_TEST_SUITE_P(
    Kvconv, ProgramOptionsTest,
    ::testing::Values(ProgramCase{KVCONV_BIN, "--help", 0, "Usage: kvconv", ""},
                      ProgramCase{KVCONV_BIN, "--help", 0, "  " + StoreDir + "\n", ""},
                      ProgramCase{KVCONV_BIN, "--version", 0, "kvconv 2.10a\n", ""},
                      ProgramCase{KVCONV_BIN, "--version", 0,
                                  "The Kelvanto developers\nMIT License", ""},
                      ProgramCase{KVCONV_BIN, "--json", 2, "", "kvconv: unknown option --json"},
                      ProgramCase{KVCONV_BIN, "KELVANTO.INI", 2, "", "unexpected argument"}));

// kvdump takes one operand, so "a b" is refused at b with 2. A single path that leads nowhere is a
// proper command line and ends with 1.
INSTANTIATE_TEST_SUITE_P(
    Kvdump, ProgramOptionsTest,
    ::testing::Values(ProgramCase{KVDUMP_BIN, "--help", 0, "Usage: kvdump [FILE] [--json]", ""},
                      ProgramCase{KVDUMP_BIN, "--help", 0, TheStore, ""},
                      ProgramCase{KVDUMP_BIN, "--version", 0, "kvdump 2.10a\n", ""},
                      ProgramCase{KVDUMP_BIN, "--version", 0,
                                  "The Kelvanto developers\nMIT License", ""},
                      ProgramCase{KVDUMP_BIN, "--bogus", 2, "", "kvdump: unknown option --bogus"},
                      ProgramCase{KVDUMP_BIN, "a b", 2, "", "kvdump: unexpected argument b"},
                      ProgramCase{KVDUMP_BIN, "/nonexistent/KELVANTO.STP", 1, "", "kvdump: "}));

}  // namespace
