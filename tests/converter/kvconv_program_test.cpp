// The kvconv program without a display: its message is printed, and its exit status tells
// success from a store that could not be written; two runs at once in one directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/converter/conversion_dir.h"
#include "tests/converter/old_file.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

class KvconvProgram : public ConversionDir {
 protected:
  // Runs the program in the test's directory with the given DISPLAY (null: unset).
  Outcome Run(const char* display) {
    std::string command =
        display == nullptr ? "env -u DISPLAY " : "env DISPLAY=" + std::string(display) + " ";
    command += "'" KVCONV_PATH "'";
    Outcome outcome;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char chunk[512];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) outcome.out.append(chunk, n);
    int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
  }

  static OldFile TwoEntries() {
    OldFile file;
    file.menus = {{"Tools", {{"A", "a.exe", ""}, {"B", "c:\\b\\b.exe x", "C:\\B\\"}}}};
    return file;
  }
};

TEST_F(KvconvProgram, WithoutADisplayPrintsTheMessageAndSucceeds) {
  // No DISPLAY at all, and one that names no reachable server.
  const char* displays[] = {nullptr, "", "unix:4711"};
  for (const char* display : displays) {
    SCOPED_TRACE(display == nullptr ? "unset" : display);
    WriteFile("KELVANTO.INI", IniText(TwoEntries()));
    Outcome outcome = Run(display);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "Kelvanto II Converter\nThe conversion is complete!\n2 entries in the file.\n");
    std::string store;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
    EXPECT_EQ(store, ExpectedStore(TwoEntries()));
  }
}

TEST_F(KvconvProgram, AStoreThatCannotBeWrittenEndsWithStatusTwo) {
  WriteFile("KELVANTO.INI", IniText(TwoEntries()));
  WriteFile("KELVANTO.STP", "old");
  ASSERT_EQ(::chmod(HostPath("KELVANTO.STP").c_str(), 0444), 0);

  Outcome outcome = Run(nullptr);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "Kelvanto II Converter\nKELVANTO.STP could not be written:\n" + DosDir() +
                             "\\KELVANTO.STP\n");
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, "old");
}

// Run where there is no old file, beside a store: the store stays and the status is 2.
TEST_F(KvconvProgram, WithoutAnOldFileLeavesTheStoreAndEndsWithStatusTwo) {
  WriteFile("KELVANTO.STP", "old");
  Outcome outcome = Run(nullptr);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "Kelvanto II Converter\nKELVANTO.INI was not found or cannot be read:\n" +
                             DosDir() + "\\KELVANTO.INI\nNothing was converted.\n");
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, "old");
}

// Two runs at once in one directory each write a file of their own and then put it in place:
// both succeed, and what is left is one complete store.
TEST_F(KvconvProgram, TwoRunsAtOnceBothSucceedWithOneCompleteStore) {
  WriteFile("KELVANTO.INI", IniText(TwoEntries()));
  const std::string expected = ExpectedStore(TwoEntries());
  const char* argv[] = {KVCONV_PATH, nullptr};
  for (int pair = 0; pair < 100; ++pair) {
    SCOPED_TRACE(pair);
    pid_t runs[2];
    for (pid_t& run : runs) {
      run = ::fork();
      if (run == 0) {
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::unsetenv("DISPLAY");
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
      }
      ASSERT_GT(run, 0);
    }
    for (pid_t run : runs) {
      int status = 0;
      ASSERT_EQ(::waitpid(run, &status, 0), run);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::string store;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
    ASSERT_EQ(store, expected);
    ASSERT_EQ(Names(), (std::vector<std::string>{"KELVANTO.INI", "KELVANTO.STP"}));
  }
}

// A current directory removed under the program: nothing is written, and the status is 2.
TEST_F(KvconvProgram, ARemovedCurrentDirectoryEndsWithStatusTwo) {
  std::string gone = HostPath("gone");
  ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
  std::string command =
      "cd '" + gone + "' && rmdir '" + gone + "' && env -u DISPLAY '" KVCONV_PATH "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char chunk[512];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  int raw = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
  EXPECT_EQ(out,
            "Kelvanto II Converter\nThe current directory has no DOS name: it was removed.\n"
            "Nothing was converted.\n");
  EXPECT_TRUE(Names().empty());
}

}  // namespace
