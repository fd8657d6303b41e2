// The launcher on the real host: where a started program finds itself. The launcher takes the
// program's directory from the host's own reading of the line, so a path with blanks, quoted or
// not, starts in the directory the started file lies in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/dos.h"
#include "platform/window/scripted_user.h"
#include "shell/launcher.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "tests/host/host_test_support.h"
#include "values/program_values.h"

namespace {

using hosttest::Exists;
using hosttest::ReadFile;

constexpr int DriveE = 5;

enum class Via { Item, RunProgram, StartupLine };

struct PlaceCase {
  const char* name;
  Via via;
  const char* line;
};

class ProgramPlace : public hosttest::HostTest, public testing::WithParamInterface<PlaceCase> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ResetStoreTables();
    ResetShellValues();
    wincore::ResetCore();
    tree.MakeDir("c");
    tree.MakeDir("c/OPT");
    tree.MakeDir("c/OPT/MY TOOLS");
    tree.MakeDir("c/DOCS");
    tree.WriteFile("c/DOCS/A.TXT", "");
    tree.MakeDir("e");
    // Writes where it runs, then its arguments, a line each; the file appears whole.
    const std::string out = tree.Path("out.txt");
    tree.WriteFile("c/OPT/MY TOOLS/RUN.SH",
                   "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                       out + ".tmp' && mv '" + out + ".tmp' '" + out + "'\n",
                   0755);
    // The bar stands on another drive, so a wrong directory change leaves the program there.
    UseDrives(("C=" + tree.Path("c") + ";E=" + tree.Path("e")).c_str());
    ASSERT_EQ(_chdrive(DriveE), 0);
  }
  void TearDown() override {
    EXPECT_TRUE(user.unscriptedBoxes.empty());
    ResetStoreTables();
    HostTest::TearDown();
  }

  std::vector<std::string> WrittenLines() {
    const std::string out = tree.Path("out.txt");
    for (int i = 0; i < 500 && !Exists(out); ++i) ::usleep(10 * 1000);
    std::istringstream text(ReadFile(out));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  hosttest::TempTree tree;
  wincore::ScriptedUser user;
};

TEST_P(ProgramPlace, StartsInTheDirectoryOfTheFileItStarts) {
  const PlaceCase& c = GetParam();
  int result = 0;
  switch (c.via) {
    case Via::Item: {
      // A work path that is no directory leaves the start to the program's own.
      ItemTable[0] = std::make_unique<ITEMREC>();
      std::memset(ItemTable[0].get(), 0, sizeof(ITEMREC));
      std::strncpy(ItemTable[0]->szCommand, c.line, sizeof ItemTable[0]->szCommand - 1);
      std::strcpy(ItemTable[0]->szWorkDir, "C:\\GONE\\");
      ItemTable[0]->bInUse = 1;
      result = LaunchItem(ItemTable[0]->szCommand, 0);
      break;
    }
    case Via::RunProgram:
      result = LaunchItem(c.line, -1);
      break;
    case Via::StartupLine:
      result = ExecProgram(hMainWnd, c.line, SW_SHOWNORMAL);
      break;
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(WrittenLines(),
            (std::vector<std::string>{tree.Path("c/OPT/MY TOOLS"), tree.Path("c/DOCS/A.TXT")}));
}

constexpr const char* Unquoted = "C:\\OPT\\MY TOOLS\\RUN.SH C:\\DOCS\\A.TXT";
constexpr const char* Quoted = "\"C:\\OPT\\MY TOOLS\\RUN.SH\" C:\\DOCS\\A.TXT";

INSTANTIATE_TEST_SUITE_P(Lines, ProgramPlace,
                         testing::Values(PlaceCase{"ItemUnquoted", Via::Item, Unquoted},
                                         PlaceCase{"ItemQuoted", Via::Item, Quoted},
                                         PlaceCase{"RunProgramUnquoted", Via::RunProgram, Unquoted},
                                         PlaceCase{"RunProgramQuoted", Via::RunProgram, Quoted},
                                         PlaceCase{"StartupLineUnquoted", Via::StartupLine,
                                                   Unquoted},
                                         PlaceCase{"StartupLineQuoted", Via::StartupLine, Quoted}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
