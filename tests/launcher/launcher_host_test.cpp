// The launcher on the real host: where a started program finds itself. The launcher takes the
// program's directory from the host's own reading of the line, so a path with blanks, quoted or
// not, starts in the directory the started file lies in, and a relative one is found where the
// bar stands and started in its own directory.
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

constexpr int DriveC = 3, DriveE = 5;

enum class Via { Item, RunProgram, StartupLine };

struct PlaceCase {
  const char* name;
  Via via;
  const char* line;
  const char* programDir;  // where the program lies and starts, under the tree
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
    tree.MakeDir("c/BAR");
    tree.MakeDir("c/BAR/APPS");
    tree.MakeDir("c/DOCS");
    tree.WriteFile("c/DOCS/A.TXT", "");
    tree.MakeDir("e");
    // Writes where it runs, then its arguments, a line each; the file appears whole.
    const std::string out = tree.Path("out.txt");
    const std::string script =
        "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + out +
        ".tmp' && mv '" + out + ".tmp' '" + out + "'\n";
    tree.WriteFile("c/OPT/MY TOOLS/RUN.SH", script, 0755);
    tree.WriteFile("c/BAR/APPS/RUN.SH", script, 0755);
    // The bar stands in C:\BAR, its current drive E: an absolute program's wrong directory
    // change leaves it on E:, a relative one's leaves it in C:\BAR.
    UseDrives(("C=" + tree.Path("c") + ";E=" + tree.Path("e")).c_str());
    ASSERT_EQ(_chdir("C:\\BAR"), 0);
    ASSERT_EQ(_chdrive(IsRelative() ? DriveC : DriveE), 0);
  }
  bool IsRelative() const { return GetParam().line[0] != '"' && GetParam().line[1] != ':'; }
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
            (std::vector<std::string>{tree.Path(c.programDir), tree.Path("c/DOCS/A.TXT")}));
}

constexpr const char* Unquoted = "C:\\OPT\\MY TOOLS\\RUN.SH C:\\DOCS\\A.TXT";
constexpr const char* Quoted = "\"C:\\OPT\\MY TOOLS\\RUN.SH\" C:\\DOCS\\A.TXT";
// Relative to C:\BAR, where the bar stands.
constexpr const char* Relative = "APPS\\RUN.SH C:\\DOCS\\A.TXT";
constexpr const char* Blanks = "c/OPT/MY TOOLS";
constexpr const char* Apps = "c/BAR/APPS";

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramPlace,
    testing::Values(PlaceCase{"ItemUnquoted", Via::Item, Unquoted, Blanks},
                    PlaceCase{"ItemQuoted", Via::Item, Quoted, Blanks},
                    PlaceCase{"ItemRelative", Via::Item, Relative, Apps},
                    PlaceCase{"RunProgramUnquoted", Via::RunProgram, Unquoted, Blanks},
                    PlaceCase{"RunProgramQuoted", Via::RunProgram, Quoted, Blanks},
                    PlaceCase{"RunProgramRelative", Via::RunProgram, Relative, Apps},
                    PlaceCase{"StartupLineUnquoted", Via::StartupLine, Unquoted, Blanks},
                    PlaceCase{"StartupLineQuoted", Via::StartupLine, Quoted, Blanks},
                    PlaceCase{"StartupLineRelative", Via::StartupLine, Relative, Apps}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
