// Starting real programs: scripts written into a tree of their own, mapped as drive E, started
// with the tree's folder WORK current.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/host/exec_record.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "tests/host/host_test_support.h"

namespace {

using hosttest::Exists;
using hosttest::ReadFile;

constexpr int DriveE = 5;
constexpr UINT Started = 0xFFFF'FFFF;  // in a table: any code above 32

// Writes each argument on a line of its own into out.txt in the current directory; the file
// appears whole, by renaming.
constexpr const char* Writer =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > .out.tmp && mv .out.tmp out.txt\n";

std::string Echoing(const char* word) {
  return std::string("#!/bin/sh\nprintf '") + word + "\\n' > .out.tmp && mv .out.tmp out.txt\n";
}

class ExecTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    tree.MakeDir("bin");
    tree.MakeDir("bin/sub");
    tree.MakeDir("work");
    tree.MakeDir("data");
    tree.WriteFile("data/File.txt", "");
    tree.WriteFile("bin/writer", Writer, 0755);
    tree.WriteFile("bin/My Tool", Writer, 0755);
    tree.WriteFile("bin/tool.exe", Writer, 0755);
    tree.WriteFile("bin/job.bat", Writer, 0644);
    tree.WriteFile("bin/plain", Writer, 0644);
    tree.WriteFile("bin/junk", std::string("\x7f\x01\x02 not a program\n", 19), 0755);
    UseDrives(("E=" + tree.Root()).c_str());
    ASSERT_EQ(_chdrive(DriveE), 0);
    ASSERT_EQ(_chdir("E:\\WORK"), 0);
  }

  // The lines the started program wrote; the program runs detached, so it is waited for.
  bool WaitForOutput(std::vector<std::string>& lines) {
    std::string out = tree.Path("work/out.txt");
    for (int i = 0; i < 1000 && !Exists(out); ++i) ::usleep(10 * 1000);
    if (!Exists(out)) return false;
    std::istringstream text(ReadFile(out));
    lines.clear();
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return true;
  }

  hosttest::TempTree tree;
};

struct StartCase {
  const char* what;
  const char* line;
  UINT code;                       // Started, or the failure code
  std::vector<std::string> lines;  // written by a started program; "@" stands for the tree
};

class StartTest : public ExecTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, GivesTheCodeAndTheArguments) {
  const StartCase& c = GetParam();
  UINT code = WinExec(c.line, 1);
  if (c.code != Started) {
    EXPECT_EQ(code, c.code) << c.what;
    return;
  }
  EXPECT_GT(code, 32u) << c.what;
  EXPECT_LE(code, 0xFFFFu) << c.what;
  std::vector<std::string> expected;
  for (std::string line : c.lines) {
    if (line.rfind("@", 0) == 0) line = tree.Root() + line.substr(1);
    expected.push_back(line);
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(WaitForOutput(lines)) << c.what << ": nothing written in the current directory";
  EXPECT_EQ(lines, expected) << c.what;
}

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
        StartCase{"empty line", "", 2, {}}, StartCase{"blank line", "  \t  ", 2, {}},
        StartCase{"empty quoted program", "\"\" x", 2, {}},
        StartCase{"missing program", "E:\\BIN\\NOPE", 2, {}},
        StartCase{"missing program on the path", "kv-no-such-program-anywhere", 2, {}},
        StartCase{"missing directory", "E:\\NODIR\\WRITER", 3, {}},
        StartCase{"file taken for a directory", "E:\\BIN\\WRITER\\X", 3, {}},
        StartCase{"drive that does not exist", "Q:\\BIN\\WRITER", 3, {}},
        StartCase{"no execute permission", "E:\\BIN\\PLAIN", 5, {}},
        StartCase{"directory named as program", "E:\\BIN\\SUB arg", 5, {}},
        StartCase{"directory with a backslash", "E:\\BIN\\SUB\\", 5, {}},
        StartCase{"root of a drive", "E:\\", 5, {}},
        StartCase{"not a program", "E:\\BIN\\JUNK", 11, {}}));

TEST_F(ExecTest, ANullLineIsAFileNotFound) {
  EXPECT_EQ(WinExec(nullptr, 1), 2u);
}

TEST_F(ExecTest, ShowCommandIsRecorded) {
  for (UINT show : {7u, 3u, 5u}) {
    WinExec("", show);
    EXPECT_EQ(host::LastShowCommand(), show);
  }
}

// A line longer than the stored field still counts to its NUL only.
TEST_F(ExecTest, LongLineIsTakenToItsEnd) {
  std::string line = "E:\\BIN\\WRITER " + std::string(300, 'a') + " last";
  ASSERT_GT(WinExec(line.c_str(), 1), 32u);
  std::vector<std::string> lines;
  ASSERT_TRUE(WaitForOutput(lines));
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(300, 'a'), "last"}));
}

TEST_F(ExecTest, CurrentDirectoryIsSearchedBeforeThePath) {
  tree.WriteFile("work/kv-which", Echoing("current"), 0755);
  tree.WriteFile("bin/kv-which", Echoing("path"), 0755);
  tree.WriteFile("bin/kv-only-on-path", Echoing("path only"), 0755);
  const char* oldPath = std::getenv("PATH");
  std::string savedPath = oldPath != nullptr ? oldPath : "/usr/bin:/bin";
  ::setenv("PATH", (tree.Path("bin") + ":" + savedPath).c_str(), 1);

  struct {
    const char* line;
    const char* wrote;
  } cases[] = {{"kv-which", "current"}, {"KV-WHICH", "current"}, {"KV-ONLY-ON-PATH", "path only"}};
  for (const auto& c : cases) {
    ::unlink(tree.Path("work/out.txt").c_str());
    EXPECT_GT(WinExec(c.line, 1), 32u) << c.line;
    std::vector<std::string> lines;
    ASSERT_TRUE(WaitForOutput(lines)) << c.line;
    EXPECT_EQ(lines, std::vector<std::string>{c.wrote}) << c.line;
  }
  ::setenv("PATH", savedPath.c_str(), 1);
}

// The program leaves the bar's session and children, and gets default signal handling and the
// environment as it is.
TEST_F(ExecTest, ProgramStartsDetachedWithAFreshSignalState) {
  // Builtins only until the status is read: the shell blocks signals while it forks.
  tree.WriteFile("bin/probe",
                 "#!/bin/sh\n"
                 "exec > .out.tmp\n"
                 "echo \"Mark: $KV_MARK\"\n"
                 "while read -r line; do case $line in SigIgn:*|SigBlk:*|NSsid:*|PPid:*)"
                 " echo \"$line\";; esac; done < /proc/$$/status\n"
                 "mv .out.tmp out.txt\n",
                 0755);
  ::setenv("KV_MARK", "kept", 1);
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGUSR1, &ignore, &previous);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  ::sigprocmask(SIG_BLOCK, &blocked, &oldMask);

  UINT code = WinExec("E:\\BIN\\PROBE", 1);

  ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGUSR1, &previous, nullptr);
  ::unsetenv("KV_MARK");
  ASSERT_GT(code, 32u);
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child of the caller was left behind";
  EXPECT_EQ(errno, ECHILD);

  std::vector<std::string> lines;
  ASSERT_TRUE(WaitForOutput(lines));
  ASSERT_EQ(lines.size(), 5u);
  auto field = [&](const std::string& name) {
    for (const auto& line : lines) {
      if (line.rfind(name + ":", 0) == 0)
        return line.substr(line.find_first_not_of(" \t", name.size() + 1));
    }
    return std::string();
  };
  unsigned long long ignored = std::stoull(field("SigIgn"), nullptr, 16);
  unsigned long long blockedMask = std::stoull(field("SigBlk"), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGUSR1 - 1)), 0u) << field("SigIgn");
  EXPECT_EQ(blockedMask & (1ull << (SIGUSR2 - 1)), 0u) << field("SigBlk");
  EXPECT_NE(std::stol(field("NSsid")), long(::getsid(0)));
  EXPECT_NE(std::stol(field("PPid")), long(::getpid()));
  EXPECT_EQ(field("Mark"), "kept");
}

}  // namespace
