// Started as the session's shell: the startup list runs while the bar is created, and
// "Exit Kelvanto!" is taken off the menu.
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "tests/shell/bar_fixture.h"

namespace {

constexpr UINT FileNotFound = 2;

using StartupListTest = BarTest;

TEST_F(StartupListTest, RunsInOrderWithItsShowWordsPastAFailure) {
  StoreImage image;
  image.SetStartup(0, "C:\\APPS\\EDIT.EXE", SW_SHOW);
  image.SetStartup(1, "NOTE.EXE README.TXT", SW_SHOWMINNOACTIVE);
  image.SetStartup(2, "C:\\X\\CALC.EXE", SW_SHOW);
  image.SetStartup(4, "C:\\NEVER.EXE", SW_SHOW);  // after the first empty line
  WriteStore(image);
  // One code for each start: 0x8000 and 33 count as started, 2 as a failure. Only the middle line
  // may therefore bring up a box, and the third must still run after it.
  Recorded().startCodes = {0x8000, FileNotFound, 33};
  ShellMode = 1;
  // Queued before CreateBar, because the list runs during creation and the failure box appears
  // before that call returns.
  user_.AnswerNextMessageBox(IDOK);

  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);

  const std::vector<RecordedStart>& starts = Recorded().starts;
  ASSERT_EQ(starts.size(), 3u);
  const char* commands[] = {"C:\\APPS\\EDIT.EXE", "NOTE.EXE README.TXT", "C:\\X\\CALC.EXE"};
  const UINT shows[] = {SW_SHOW, SW_SHOWMINNOACTIVE, SW_SHOW};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(starts[i].command, commands[i]) << i;
    EXPECT_EQ(starts[i].show, shows[i]) << i;
    // The visibility was noted at the moment of each start, so this shows that the list runs
    // before the bar is on screen.
    EXPECT_FALSE(starts[i].barVisible) << i;
  }
  ASSERT_EQ(user_.messageBoxes.size(), 1u);
  EXPECT_EQ(user_.messageBoxes[0].text, "File not found");
  EXPECT_EQ(user_.messageBoxes[0].caption, "The File Was Not Loaded");
  EXPECT_EQ(user_.messageBoxes[0].style, MB_OK | MB_ICONEXCLAMATION);
  // The box already belongs to the new window, although creation has not finished when it is
  // shown.
  EXPECT_EQ(user_.messageBoxes[0].owner, bar);
}

struct ModeCase {
  const char* name;
  int shellMode;
  int linesFilled;
  std::size_t started;
};

// The first case fills the list to its last line, so no empty line ends it; the last has the same
// list but must start nothing outside shell mode.
const ModeCase ModeCases[] = {
    {"ShellAllTenLines", 1, 10, 10},
    {"ShellFirstLineEmpty", 1, 0, 0},
    {"NotShellAllTenLines", 0, 10, 0},
};

class ShellModeTest : public BarTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ShellModeTest, StartupListAndExitCommand) {
  const ModeCase& c = GetParam();
  StoreImage image;
  for (int line = 0; line < c.linesFilled; ++line) {
    image.SetStartup(line, ("PROG" + std::to_string(line) + ".EXE").c_str(), SW_SHOW);
  }
  WriteStore(image);
  ShellMode = c.shellMode;

  ASSERT_NE(CreateBar(), 0);

  EXPECT_EQ(Recorded().starts.size(), c.started);
  for (std::size_t i = 0; i < Recorded().starts.size(); ++i) {
    EXPECT_EQ(Recorded().starts[i].command, "PROG" + std::to_string(i) + ".EXE");
  }
  // The command must be missing just when the program runs as the shell.
  EXPECT_EQ(HasCommand(IDM_EXIT), c.shellMode == 0);
  // The rest of the "Exit" popup stays.
  const UINT others[] = {IDM_EXITWINDOWS, IDM_RESTARTWINDOWS, IDM_REBOOT};
  for (UINT id : others) EXPECT_TRUE(HasCommand(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(Modes, ShellModeTest, ::testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
