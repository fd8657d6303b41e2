// The kvconv program without a display: its message is printed, and its exit status tells
// success from a store that could not be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace
