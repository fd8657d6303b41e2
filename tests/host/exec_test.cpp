// Starting real programs: scripts written into a tree of their own, mapped as drive E, started
// with the tree's folder WORK current.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/exec_record.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "tests/host/host_test_support.h"
#include "tests/support/non_regular_files.h"

namespace {

using hosttest::Exists;
using hosttest::ReadFile;

// DOS counts drives from A as 1, so E is 5, the number _chdrive takes.
constexpr int DriveE = 5;
// Lies outside the 33 to 0xFFFF range that StartTest accepts from a real start, so the marker
// cannot be confused with a code the call returned.
constexpr UINT Started = 0xFFFF'FFFF;  // in a table: any code above 32

// Writes each argument on a line of its own into out.txt in the current directory; the file
// appears whole, by renaming.
constexpr const char* Writer =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > .out.tmp && mv .out.tmp out.txt\n";

// The word lands inside printf's single-quoted format, so it has to be free of quotes, percent
// signs and backslashes; a blank is fine, as in "path only". Arguments are ignored: the output
// tells which of several scripts ran, not what it was given.
std::string Echoing(const char* word) {
  return std::string("#!/bin/sh\nprintf '") + word + "\\n' > .out.tmp && mv .out.tmp out.txt\n";
}

// Writes its own name, then its arguments, a line each.
std::string Naming(const char* name) {
  // The braces group the echo and the loop so that both go through one redirection into one file.
  // The name comes first, so a test can tell Twin from twin even though the two scripts are
  // otherwise alike. It stands unquoted in the shell text and must be a plain word.
  return std::string("#!/bin/sh\n{ echo ") + name +
         "; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > .out.tmp && mv .out.tmp out.txt\n";
}

// Tests built on this fixture share one pattern: call WinExec with a DOS command line, check its
// code, then read the out.txt that the script leaves in its working directory. The file is the
// evidence both of what was passed and of where the program ran, since the scripts write to a
// relative name.
class ExecTest : public hosttest::HostTest {
 protected:
  // File names are deliberately in mixed case while the command lines are mostly in capitals, so a
  // passing case proves that the name was matched without regard to case and turned into the
  // host's spelling. The modes matter as much as the names: 0755 marks what may run, 0644 what
  // must be refused or run some other way.
  void SetUp() override {
    HostTest::SetUp();
    tree.MakeDir("bin");
    tree.MakeDir("bin/sub");
    tree.MakeDir("work");
    tree.MakeDir("data");
    tree.WriteFile("data/File.txt", "");
    tree.WriteFile("bin/writer", Writer, 0755);
    tree.WriteFile("bin/My Tool", Writer, 0755);
    // With this folder present, the unquoted line E:\BIN\MY TOOLS\RUN -x y can be understood only
    // by joining words: E:\BIN\MY alone names nothing.
    tree.MakeDir("bin/my tools");
    tree.WriteFile("bin/my tools/run", Writer, 0755);
    tree.WriteFile("bin/my tools/plain", Writer, 0644);
    // Both this name and the next fit the start of the line E:\BIN\A B C. Choosing the longer one
    // leaves no arguments; choosing this one would pass "C", so the output shows which was picked.
    tree.WriteFile("bin/a b", Writer, 0755);
    tree.WriteFile("bin/a b c", Writer, 0755);
    tree.WriteFile("bin/tool.exe", Writer, 0755);
    // Has no execute bit, yet is expected to start, because a .bat file is handed to the shell.
    // The same text under the name plain, with the same mode, is refused with 5.
    tree.WriteFile("bin/job.bat", Writer, 0644);
    tree.WriteFile("bin/plain", Writer, 0644);
    // The twins need a file system that tells case apart; otherwise the second write would replace
    // the first and both names would report "twin".
    tree.WriteFile("bin/Twin", Naming("Twin"), 0755);
    tree.WriteFile("bin/twin", Naming("twin"), 0755);
    tree.WriteFile("bin/solo", Naming("solo"), 0755);
    // A second pair in the current directory, so that the bare word TWIN meets the same ambiguity
    // without any directory in the line.
    tree.WriteFile("work/Twin", Naming("Twin"), 0755);
    tree.WriteFile("work/twin", Naming("twin"), 0755);
    // May be executed but has neither a "#!" line nor a program header, so the system refuses to
    // load it and the expected code is 11. The explicit length of 19 takes in the 18 characters
    // and the literal's closing NUL.
    tree.WriteFile("bin/junk", std::string("\x7f\x01\x02 not a program\n", 19), 0755);
    UseDrives(("E=" + tree.Root()).c_str());
    // The drive is selected before the directory: _chdir with a drive letter moves the process
    // only if that drive is the current one, and the scripts would otherwise write out.txt
    // somewhere else.
    ASSERT_EQ(_chdrive(DriveE), 0);
    ASSERT_EQ(_chdir("E:\\WORK"), 0);
  }

  // The lines the started program wrote; the program runs detached, so it is waited for.
  bool WaitForOutput(std::vector<std::string>& lines, const char* dir = "work") {
    std::string out = tree.Path(std::string(dir) + "/out.txt");
    // Polls for up to about ten seconds, 1000 rounds of 10 ms. Because the scripts rename a
    // finished file into place, its existence is enough to know that the text is complete; a
    // script writing straight to out.txt could be read half done.
    for (int i = 0; i < 1000 && !Exists(out); ++i) ::usleep(10 * 1000);
    if (!Exists(out)) return false;
    std::istringstream text(ReadFile(out));
    lines.clear();
    // An empty argument comes back as an empty line and is kept, while the newline at the end adds
    // no extra entry. A program started without arguments leaves an empty file and so an empty
    // list, which differs from the false returned when nothing ran.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return true;
  }

  // Its root is drive E. Google Test builds a new fixture object for each test, so an out.txt from
  // one case cannot satisfy the wait of the next.
  hosttest::TempTree tree;
};

// When code is a failure code the test stops after comparing it, so lines is left empty in those
// rows and is not looked at.
struct StartCase {
  const char* what;
  const char* line;
  UINT code;                       // Started, or the failure code
  std::vector<std::string> lines;  // written by a started program; "@" stands for the tree
};

class StartTest : public ExecTest, public ::testing::WithParamInterface<StartCase> {};

// Checks the code first and the output second, since a start can be reported as successful while
// the program got the wrong words.
TEST_P(StartTest, GivesTheCodeAndTheArguments) {
  const StartCase& c = GetParam();
  UINT code = WinExec(c.line, 1);
  if (c.code != Started) {
    EXPECT_EQ(code, c.code) << c.what;
    return;
  }
  // WinExec reports errors as values up to 32, so a success must lie above that; the upper bound
  // keeps it within 16 bits.
  EXPECT_GT(code, 32u) << c.what;
  EXPECT_LE(code, 0xFFFFu) << c.what;
  std::vector<std::string> expected;
  // Taken by value because the text is changed. Only an "@" at the very start is replaced:
  // "@/data/File.txt" becomes the tree's root followed by "/data/File.txt".
  for (std::string line : c.lines) {
    if (line.rfind("@", 0) == 0) line = tree.Root() + line.substr(1);
    expected.push_back(line);
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(WaitForOutput(lines)) << c.what << ": nothing written in the current directory";
  EXPECT_EQ(lines, expected) << c.what;
}

// Some rows worth tracing: a"b c"d is one word, "ab cd", as quotes may open in mid-word.
// E:\DATA\NEW ONE.TXT names no file, so its folder takes the host's spelling and its last part
// stays as typed. Q:\X.TXT keeps its form for want of a drive Q, and E:FILE.TXT for want of a
// slash after the colon. Code 2 means the last part was not found, 3 that the directory or drive
// before it was not. TWIN gives 2 because two files match it and neither exactly.
INSTANTIATE_TEST_SUITE_P(
    Lines, StartTest,
    ::testing::Values(
        StartCase{"drive and directory", "E:\\BIN\\WRITER one two", Started, {"one", "two"}},
        StartCase{"slashes and small letters", "e:/bin/writer", Started, {}},
        StartCase{"relative directory", "..\\BIN\\writer rel", Started, {"rel"}},
        StartCase{"quoted program with a blank", "\"E:\\BIN\\MY TOOL\" x", Started, {"x"}},
        StartCase{"DOS program extension implied", "E:\\BIN\\TOOL t", Started, {"t"}},
        StartCase{"batch file run by the shell", "E:\\BIN\\JOB.BAT a b", Started, {"a", "b"}},
        StartCase{"quotes group blanks",
                  "E:\\BIN\\WRITER \"two words\"  a\"b c\"d \"\" end",
                  Started,
                  {"two words", "ab cd", "", "end"}},
        StartCase{"DOS paths become host paths",
                  "E:\\BIN\\WRITER E:\\DATA\\FILE.TXT e:/data/file.txt \"E:\\DATA\\NEW ONE.TXT\" "
                  "Q:\\X.TXT DATA\\FILE.TXT /P E: E:FILE.TXT",
                  Started,
                  {"@/data/File.txt", "@/data/File.txt", "@/data/NEW ONE.TXT", "Q:\\X.TXT",
                   "DATA\\FILE.TXT", "/P", "E:", "E:FILE.TXT"}},
        StartCase{
            "unclosed quote runs to the end", "E:\\BIN\\WRITER a \"b  c ", Started, {"a", "b  c "}},
        StartCase{"tabs are blanks", "\tE:\\BIN\\WRITER\tx \t y\t", Started, {"x", "y"}},
        StartCase{"unquoted path with blanks", "E:\\BIN\\MY TOOLS\\RUN -x y", Started, {"-x", "y"}},
        StartCase{"unquoted name with a blank", "E:\\BIN\\My Tool one", Started, {"one"}},
        StartCase{"the longest run of words wins", "E:\\BIN\\A B C", Started, {}},
        StartCase{"a quoted word ends the run", "E:\\BIN\\A B \"C\"", Started, {"C"}},
        StartCase{"quoted path with blanks", "\"E:\\BIN\\MY TOOLS\\RUN\" q", Started, {"q"}},
        StartCase{"run that names a file that cannot run", "E:\\BIN\\MY TOOLS\\PLAIN x", 5, {}},
        StartCase{"no run names a program", "E:\\BIN\\MY TOOLS\\NOPE x", 2, {}},
        StartCase{"empty line", "", 2, {}}, StartCase{"blank line", "  \t  ", 2, {}},
        StartCase{"empty quoted program", "\"\" x", 2, {}},
        StartCase{"missing program", "E:\\BIN\\NOPE", 2, {}},
        StartCase{"missing program on the path", "kv-no-such-program-anywhere", 2, {}},
        StartCase{"missing directory", "E:\\NODIR\\WRITER", 3, {}},
        StartCase{"file taken for a directory", "E:\\BIN\\WRITER\\X", 3, {}},
        StartCase{"drive that does not exist", "Q:\\BIN\\WRITER", 3, {}},
        // Mended: names that differ in case alone are different files.
        StartCase{"case twin spelt exactly", "E:\\BIN\\Twin one", Started, {"Twin", "one"}},
        StartCase{"other case twin spelt exactly", "E:\\BIN\\twin", Started, {"twin"}},
        StartCase{"case twins spelt otherwise", "E:\\BIN\\TWIN", 2, {}},
        StartCase{"case twins spelt otherwise, no directory", "TWIN", 2, {}},
        StartCase{"one name in another case", "E:\\BIN\\SOLO s", Started, {"solo", "s"}},
        StartCase{"no execute permission", "E:\\BIN\\PLAIN", 5, {}},
        StartCase{"root of a drive", "E:\\", 5, {}},
        StartCase{"not a program", "E:\\BIN\\JUNK", 11, {}}));

// A line naming a launcher file, a document or a folder of the tree; "@" in a text stands for the
// tree. The search path holds the tree's bin and stand-ins for the terminal and the desktop's
// opener, which write the words they are given.
struct OpenCase {
  // Printed with a failed check, to tell which row it came from.
  const char* what;
  // One text goes into two files, app.desktop without the execute bit and marked.desktop with it,
  // so a row picks the variant through its command line.
  const char* entry;  // the text of the launcher files written into bin; none when null
  const char* line;   // the command line
  UINT code;
  std::vector<std::string> lines;  // what the program, the terminal or the opener wrote
  // This field and the next have defaults, so a row names them only when the program should run
  // elsewhere or the start is made from elsewhere.
  const char* outDir = "work";     // where it ran
  const char* from = "E:\\WORK";   // the current directory at the start
};

// Serves two tables: Entries, where a launcher file is written first, and Documents, where entry
// is null and the line names something already in the tree.
class OpenByNameTest : public ExecTest, public ::testing::WithParamInterface<OpenCase> {
 protected:
  // Extends the base tree, so the base has to run first: the drive, bin, data and work are used
  // here and by the command lines.
  void SetUp() override {
    ExecTest::SetUp();
    tree.MakeDir("term");
    tree.WriteFile("term/x-terminal-emulator", Writer, 0755);
    tree.WriteFile("term/xdg-open", Writer, 0755);
    tree.MakeDir("home");
    const char* home = std::getenv("HOME");
    // Copied into a string before setenv is called, because the pointer getenv returned may no
    // longer be valid afterwards.
    savedHome = home != nullptr ? home : "";
    ::setenv("HOME", tree.Path("home").c_str(), 1);
    const char* path = std::getenv("PATH");
    savedPath = path != nullptr ? path : "/usr/bin:/bin";
    ::setenv("PATH", (tree.Path("term") + ":" + tree.Path("bin") + ":" + savedPath).c_str(), 1);
    tree.WriteFile("data/My Notes.TXT", "to do\n");
    // Nothing in the text marks it as a script, so the refusal with 5 has to come from the .sh
    // extension.
    tree.WriteFile("data/setup.sh", "echo no shebang\n");
    // The literal is split after \x7f because E is a hexadecimal digit and would be drawn into the
    // escape. The seven bytes are 0x7F, the letters E, L and F, then 2, 1 and 1: enough to be
    // recognised as a program by content, as the name has no extension.
    tree.WriteFile("data/tool",
                   std::string("\x7f"
                               "ELF\x02\x01\x01",
                               7),
                   0644);
    tree.WriteFile("data/old.exe", "MZ\x90", 0644);
    tree.WriteFile("data/README", "read me\n");
    tree.WriteFile("work/list.txt", "");
    // Bears the name of a program in bin. The current directory is searched first, so the line
    // "writer x" shows that a folder there is passed over in favour of the program on the path.
    tree.MakeDir("work/writer");
    // No program has this name, so here the bare word ends in code 5 rather than in the opener; a
    // folder given with its full path does open.
    tree.MakeDir("work/folder");
  }
  // The environment belongs to the whole test process, so without this later tests would search
  // folders of a tree that is no longer theirs.
  void TearDown() override {
    ::setenv("PATH", savedPath.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
    ExecTest::TearDown();
  }
  // Replaces each "@", not just a leading one, because the launcher texts and results carry it
  // inside words, as in "--from=@/bin/app.desktop". A text for these tables can therefore hold no
  // literal "@".
  std::string WithTree(const char* text) {
    std::string result;
    for (const char* p = text; *p != '\0'; ++p)
      result += *p == '@' ? tree.Root() : std::string(1, *p);
    return result;
  }
  std::string savedPath;
  std::string savedHome;
};

// The launcher files must be written before the start, and the current directory set before it
// too, since bare names are looked up there and a launcher without Path may run there.
TEST_P(OpenByNameTest, StartsOrOpensWhatTheLineNames) {
  const OpenCase& c = GetParam();
  if (c.entry != nullptr) {
    tree.WriteFile("bin/app.desktop", WithTree(c.entry), 0644);
    // Same text with the execute bit set. Code that ran whatever is executable would hand the
    // launcher to the system as a program instead of reading its Exec line.
    tree.WriteFile("bin/marked.desktop", WithTree(c.entry), 0755);
  }
  ASSERT_EQ(_chdir(c.from), 0);
  UINT code = WinExec(c.line, 1);
  if (c.code != Started) {
    EXPECT_EQ(code, c.code) << c.what;
    return;
  }
  // Fatal, unlike the check in StartTest, so a refused start does not also cost the full wait for
  // output.
  ASSERT_GT(code, 32u) << c.what;
  std::vector<std::string> expected;
  for (const auto& line : c.lines) expected.push_back(WithTree(line.c_str()));
  std::vector<std::string> lines;
  ASSERT_TRUE(WaitForOutput(lines, c.outDir)) << c.what << ": nothing written in " << c.outDir;
  EXPECT_EQ(lines, expected) << c.what;
}

// In the first row %F vanishes as a word, --x=%u shrinks to --x=, 100%% gives 100%, and the file
// from the command line follows as a host path. In the second the entry holds "\\$x": the file
// format turns the two backslashes into one, then the quoting rule turns \$ into $, leaving $x. In
// the third $HOME and the semicolon arrive unchanged, which shows that no shell reads the Exec
// line. The rows started from E:\BIN run in home unless Path names another folder.
INSTANTIATE_TEST_SUITE_P(
    Entries, OpenByNameTest,
    ::testing::Values(
        OpenCase{"field codes removed, arguments after the words",
                 "[Desktop Entry]\nType=Application\nExec=@/bin/writer %F --x=%u 100%%\n",
                 "E:\\BIN\\APP.DESKTOP E:\\DATA\\FILE.TXT",
                 Started,
                 {"--x=", "100%", "@/data/File.txt"}},
        OpenCase{"quoted program and words",
                 "[Desktop Entry]\nType=Application\nExec=\"@/bin/My Tool\" \"a  b\" \"\\\\$x\"\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"a  b", "$x"}},
        OpenCase{"program on the search path, no shell",
                 "[Desktop Entry]\nType=Application\nExec=writer $HOME ; x\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"$HOME", ";", "x"}},
        OpenCase{"executable launcher file read all the same",
                 "[Desktop Entry]\nType=Application\nExec=writer m\n",
                 "E:\\BIN\\MARKED.DESKTOP",
                 Started,
                 {"m"}},
        OpenCase{"found on the search path by its name",
                 "[Desktop Entry]\nType=Application\nExec=writer s\n",
                 "app.desktop",
                 Started,
                 {"s"}},
        OpenCase{"terminal asked for",
                 "[Desktop Entry]\nType=Application\nTerminal=true\nExec=top -d 1\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"-e", "top", "-d", "1"}},
        OpenCase{"working directory of its own",
                 "[Desktop Entry]\nType=Application\nPath=@/data\nExec=writer p\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"p"},
                 "data"},
        OpenCase{"working directory that does not exist is passed over",
                 "[Desktop Entry]\nType=Application\nPath=@/none\nExec=writer p\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"p"}},
        OpenCase{"fields expanded: icon, translated name, the file itself",
                 "[Desktop Entry]\nType=Application\nName=Tool\nIcon=tool-icon\n"
                 "Exec=writer %i %c --from=%k\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"--icon", "tool-icon", "Tool", "--from=@/bin/app.desktop"}},
        OpenCase{"no icon: %i stands for nothing",
                 "[Desktop Entry]\nType=Application\nName=Tool\nExec=writer %i x\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"x"}},
        OpenCase{"a hidden entry counts as deleted",
                 "[Desktop Entry]\nType=Application\nHidden=true\nExec=writer\n",
                 "E:\\BIN\\APP.DESKTOP",
                 2,
                 {}},
        OpenCase{"its TryExec program missing",
                 "[Desktop Entry]\nType=Application\nTryExec=kv-no-such-program-anywhere\n"
                 "Exec=writer\n",
                 "E:\\BIN\\APP.DESKTOP",
                 2,
                 {}},
        OpenCase{"its TryExec program there",
                 "[Desktop Entry]\nType=Application\nTryExec=@/bin/writer\nExec=writer t\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"t"}},
        OpenCase{"a link opens its address",
                 "[Desktop Entry]\nType=Link\nURL=https://example.org/a b\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"https://example.org/a b"}},
        // Mended: the folder of launcher files is no place to work in.
        OpenCase{"started from its own folder without Path: in the home directory",
                 "[Desktop Entry]\nType=Application\nExec=writer h\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"h"},
                 "home",
                 "E:\\BIN"},
        OpenCase{"its Path before the home directory",
                 "[Desktop Entry]\nType=Application\nPath=@/data\nExec=writer p\n",
                 "E:\\BIN\\APP.DESKTOP",
                 Started,
                 {"p"},
                 "data",
                 "E:\\BIN"},
        OpenCase{"a link without an address",
                 "[Desktop Entry]\nType=Link\nExec=writer\n",
                 "E:\\BIN\\APP.DESKTOP",
                 11,
                 {}},
        OpenCase{"no Exec line",
                 "[Desktop Entry]\nType=Application\nName=N\n",
                 "E:\\BIN\\APP.DESKTOP",
                 11,
                 {}},
        OpenCase{
            "not a launcher file at all", "#!/bin/sh\necho hi\n", "E:\\BIN\\APP.DESKTOP", 11, {}},
        OpenCase{"program of the Exec line missing",
                 "[Desktop Entry]\nType=Application\nExec=kv-no-such-program-anywhere\n",
                 "E:\\BIN\\APP.DESKTOP",
                 2,
                 {}},
        OpenCase{"program of the Exec line cannot run",
                 "[Desktop Entry]\nType=Application\nExec=@/bin/plain\n",
                 "E:\\BIN\\APP.DESKTOP",
                 5,
                 {}}));

// Files that are neither programs nor launchers: a document or a folder opens through the
// stand-in opener, which writes its argument; what looks like a program without its execute bit
// is refused as before.
INSTANTIATE_TEST_SUITE_P(
    Documents, OpenByNameTest,
    ::testing::Values(
        OpenCase{"a text file", nullptr, "E:\\DATA\\FILE.TXT", Started, {"@/data/File.txt"}},
        OpenCase{"a dropped path with a blank, unquoted",
                 nullptr,
                 "E:\\DATA\\MY NOTES.TXT",
                 Started,
                 {"@/data/My Notes.TXT"}},
        OpenCase{"quoted, with words after it",
                 nullptr,
                 "\"E:\\DATA\\MY NOTES.TXT\" x",
                 Started,
                 {"@/data/My Notes.TXT"}},
        OpenCase{"a file without extension that is text",
                 nullptr,
                 "E:\\DATA\\README",
                 Started,
                 {"@/data/README"}},
        OpenCase{"a folder", nullptr, "E:\\BIN\\SUB", Started, {"@/bin/sub"}},
        OpenCase{
            "a folder with words after it", nullptr, "E:\\BIN\\SUB arg", Started, {"@/bin/sub"}},
        OpenCase{"a document of the current directory",
                 nullptr,
                 "list.txt",
                 Started,
                 {"@/work/list.txt"}},
        OpenCase{"a folder of the current directory does not hide a program",
                 nullptr,
                 "writer x",
                 Started,
                 {"x"}},
        OpenCase{"a folder of the current directory is no program", nullptr, "folder", 5, {}},
        OpenCase{"a script without its execute bit", nullptr, "E:\\BIN\\PLAIN", 5, {}},
        OpenCase{"a shell script by its extension", nullptr, "E:\\DATA\\SETUP.SH", 5, {}},
        OpenCase{"an executable without its execute bit", nullptr, "E:\\DATA\\TOOL", 5, {}},
        OpenCase{"a DOS program", nullptr, "E:\\DATA\\OLD.EXE", 5, {}},
        OpenCase{"a document that does not exist", nullptr, "E:\\DATA\\GONE.TXT", 2, {}},
        OpenCase{"the root of a drive", nullptr, "E:\\", 5, {}}));

// Things that stand where a launcher file is named: none is opened, none holds the bar (the
// alarm ends a test that waits), and what is not a regular file is no file at all. A file far
// larger than any launcher is not read whole, and is no launcher.
struct SpecialCase {
  // Also the source of the test's name, so two rows must differ in their letters or digits.
  const char* what;
  // Creates the thing at the given host path and returns false when that fails; the test then
  // prints errno to say why.
  std::function<bool(const std::string&)> make;
  UINT code;
};

// Google Test finds this by argument type and prints the description; without it a failure would
// show the struct's raw bytes.
void PrintTo(const SpecialCase& c, std::ostream* out) {
  *out << c.what;
}

class SpecialLauncherTest : public ExecTest, public ::testing::WithParamInterface<SpecialCase> {};

// Shares the plain ExecTest tree, where no app.desktop exists until make puts one there.
TEST_P(SpecialLauncherTest, IsRefusedWithoutWaiting) {
  const SpecialCase& c = GetParam();
  ASSERT_TRUE(c.make(tree.Path("bin/app.desktop"))) << c.what << ": " << std::strerror(errno);
  ::alarm(10);
  // The alarm covers just this call and is cancelled right after it. Left unhandled, SIGALRM ends
  // the whole process, so one left running could strike a later test. Opening a FIFO for reading
  // with no writer, or reading /dev/zero to its end, would block or go on for ever.
  EXPECT_EQ(WinExec("E:\\BIN\\APP.DESKTOP", 1), c.code) << c.what;
  ::alarm(0);
}

INSTANTIATE_TEST_SUITE_P(
    Things, SpecialLauncherTest,
    ::testing::Values(
        SpecialCase{"a FIFO", [](const std::string& p) { return MakeThing(p, Thing::Fifo, ""); },
                    2},
        SpecialCase{"a link to a device",
                    [](const std::string& p) { return ::symlink("/dev/ptmx", p.c_str()) == 0; }, 2},
        SpecialCase{"a link to /dev/zero",
                    [](const std::string& p) { return MakeThing(p, Thing::LinkToDevZero, ""); }, 2},
        SpecialCase{"a directory",
                    [](const std::string& p) { return MakeThing(p, Thing::Directory, ""); }, 2},
        SpecialCase{"a file of 100 MB",
                    [](const std::string& p) {
                      // The beginning is a valid launcher, so the refusal can only come from the
                      // size. The temporary stream closes at the end of the statement, which puts
                      // the text in the file before truncate lengthens it.
                      std::ofstream(p) << "[Desktop Entry]\nType=Application\nExec=writer\n";
                      // 100 << 20 is 104857600 bytes. Growing a file this way fills it with zeros,
                      // usually without using disk space for them.
                      return ::truncate(p.c_str(), 100L << 20) == 0;
                    },
                    11}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) {
      // Test names may hold only letters and digits here, so the rest is dropped: "a link to
      // /dev/zero" becomes "alinktodevzero".
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// Null gets the same code as an empty line, and must not be read as text.
TEST_F(ExecTest, ANullLineIsAFileNotFound) {
  EXPECT_EQ(WinExec(nullptr, 1), 2u);
}

// The empty line starts nothing, so this also shows that the show command is recorded when the
// start fails.
TEST_F(ExecTest, ShowCommandIsRecorded) {
  // Three different values in no order, so a value kept from the round before would be noticed.
  for (UINT show : {7u, 3u, 5u}) {
    WinExec("", show);
    EXPECT_EQ(host::LastShowCommand(), show);
  }
}

// A line longer than the stored field still counts to its NUL only.
TEST_F(ExecTest, LongLineIsTakenToItsEnd) {
  // Comes to 319 characters: 14 for the program and its blank, 300 for the long word, 5 for the
  // last. Cutting the line short would lose "last" or part of the run of a's, and the comparison
  // below would show either.
  std::string line = "E:\\BIN\\WRITER " + std::string(300, 'a') + " last";
  ASSERT_GT(WinExec(line.c_str(), 1), 32u);
  std::vector<std::string> lines;
  ASSERT_TRUE(WaitForOutput(lines));
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(300, 'a'), "last"}));
}

TEST_F(ExecTest, CurrentDirectoryIsSearchedBeforeThePath) {
  // The same name in both places with different output, so the text written tells which one ran.
  tree.WriteFile("work/kv-which", Echoing("current"), 0755);
  tree.WriteFile("bin/kv-which", Echoing("path"), 0755);
  tree.WriteFile("bin/kv-only-on-path", Echoing("path only"), 0755);
  const char* oldPath = std::getenv("PATH");
  // Held as a copy because the setenv that follows may invalidate the pointer from getenv.
  std::string savedPath = oldPath != nullptr ? oldPath : "/usr/bin:/bin";
  ::setenv("PATH", (tree.Path("bin") + ":" + savedPath).c_str(), 1);

  struct {
    const char* line;
    const char* wrote;
  } cases[] = {{"kv-which", "current"}, {"KV-WHICH", "current"}, {"KV-ONLY-ON-PATH", "path only"}};
  // The rounds share one tree, so the previous out.txt is removed first; otherwise the wait would
  // end at once on the old text and the check would judge the wrong program.
  for (const auto& c : cases) {
    ::unlink(tree.Path("work/out.txt").c_str());
    EXPECT_GT(WinExec(c.line, 1), 32u) << c.line;
    std::vector<std::string> lines;
    ASSERT_TRUE(WaitForOutput(lines)) << c.line;
    EXPECT_EQ(lines, std::vector<std::string>{c.wrote}) << c.line;
  }
  ::setenv("PATH", savedPath.c_str(), 1);
}

// The program leaves the bar's session and children, and gets default signal handling, the
// environment as it is and no input.
TEST_F(ExecTest, ProgramStartsDetachedWithAFreshSignalState) {
  // Builtins only until the status is read: the shell blocks signals while it forks.
  tree.WriteFile("bin/probe",
                 "#!/bin/sh\n"
                 "exec > .out.tmp\n"
                 "echo \"Mark: $KV_MARK\"\n"
                 "while read -r line; do case $line in SigIgn:*|SigBlk:*|NSsid:*|PPid:*)"
                 " echo \"$line\";; esac; done < /proc/$$/status\n"
                 "echo \"Stdin: $(readlink /proc/$$/fd/0)\"\n"
                 "mv .out.tmp out.txt\n",
                 0755);
  ::setenv("KV_MARK", "kept", 1);
  // The braces zero both structs, so no flags or stray mask bits are passed to sigaction.
  struct sigaction ignore {
  }, previous{};
  // An ignored signal stays ignored across exec, so unless the launcher resets it the script would
  // show SIGUSR1 in its SigIgn mask.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGUSR1, &ignore, &previous);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  // A blocked signal is inherited through fork and exec as well. A different signal is used from
  // the ignored one so that the two checks cannot cover for each other.
  sigaddset(&blocked, SIGUSR2);
  ::sigprocmask(SIG_BLOCK, &blocked, &oldMask);

  // Called while the altered signal state and the variable are in place. They are put back before
  // the code is checked, so a failed check leaves the test process as it was.
  UINT code = WinExec("E:\\BIN\\PROBE", 1);

  ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGUSR1, &previous, nullptr);
  ::unsetenv("KV_MARK");
  ASSERT_GT(code, 32u);
  // With WNOHANG a result of 0 would mean a child still running and a positive one a child not yet
  // collected; -1 with ECHILD means there is none at all. It follows that the launcher must itself
  // collect any helper process it forks.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child of the caller was left behind";
  // Reads the errno set by waitpid just above, so no call that might change it may come between.
  EXPECT_EQ(errno, ECHILD);

  std::vector<std::string> lines;
  ASSERT_TRUE(WaitForOutput(lines));
  // One Mark line, four lines picked from the status file and one Stdin line.
  ASSERT_EQ(lines.size(), 6u);
  // Finds a line by its label and returns what follows the colon and any blanks or tabs. The lines
  // are looked up by name because the order within the status file is the system's, not the
  // script's.
  auto field = [&](const std::string& name) {
    for (const auto& line : lines) {
      if (line.rfind(name + ":", 0) == 0)
        return line.substr(line.find_first_not_of(" \t", name.size() + 1));
    }
    return std::string();
  };
  // The masks are written in hexadecimal without a prefix, so the base has to be given.
  unsigned long long ignored = std::stoull(field("SigIgn"), nullptr, 16);
  unsigned long long blockedMask = std::stoull(field("SigBlk"), nullptr, 16);
  // Signal n sits at bit n - 1: where SIGUSR1 is 10, the bit is 1 << 9, or 0x200.
  EXPECT_EQ(ignored & (1ull << (SIGUSR1 - 1)), 0u) << field("SigIgn");
  EXPECT_EQ(blockedMask & (1ull << (SIGUSR2 - 1)), 0u) << field("SigBlk");
  // A session of its own keeps the program from being tied to the terminal session of its caller.
  EXPECT_NE(std::stol(field("NSsid")), long(::getsid(0)));
  // Agrees with the waitpid check above, seen from the program's side: its parent is some process
  // other than the caller.
  EXPECT_NE(std::stol(field("PPid")), long(::getpid()));
  EXPECT_EQ(field("Mark"), "kept");
  // Input from the terminal the bar may have been started in would be stolen from it.
  EXPECT_EQ(field("Stdin"), "/dev/null");
}

}  // namespace
