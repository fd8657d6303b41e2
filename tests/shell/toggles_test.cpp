// Stay On Top, Menu At Bottom and InfoBar: each flips its flag, shows it, and saves at once; each
// save that fails is told.
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/bar_placement.h"
#include "shell/save_failure_box.h"
#include "store/save_report.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"

namespace {

constexpr int StripHeight = 28;

class ToggleTest : public BarTest {
 protected:
  // The store is written before the bar is created, so the bar comes up with one menu and one
  // item. The strip is created hidden, and ShowInfoBar then shows and places it, as the InfoBar
  // flag is on in a plain StoreImage.
  void SetUp() override {
    BarTest::SetUp();
    StoreImage image;
    image.AddMenu(0, "Tools");
    image.AddItem("Editor", "EDIT.EXE", 0);
    WriteStore(image);
    bar_ = CreateBar();
    ASSERT_NE(bar_, 0);
    strip_ = CreateStrip(StripHeight, false);
    ShowInfoBar();  // as start-up leaves them
  }

  void Choose(UINT id) { SendMessage(bar_, WM_COMMAND, WPARAM(id), 0); }

  HWND bar_ = 0;
  HWND strip_ = 0;
};

// The member pointer names the flag in memory and fileOffset the same flag in the file, so one
// test body can compare the two for every toggle.
struct ToggleCase {
  const char* name;
  UINT id;
  WORD SETTINGSREC::*flag;
  std::size_t fileOffset;
};

const ToggleCase ToggleCases[] = {
    {"StayOnTop", IDM_STAYONTOP, &SETTINGSREC::fOnTop, FileOffsetOfOnTop},
    {"MenuAtBottom", IDM_MENUATBOTTOM, &SETTINGSREC::fAtBottom, FileOffsetOfAtBottom},
    {"InfoBar", IDM_INFOBAR, &SETTINGSREC::fInfoBar, FileOffsetOfInfoBar},
};

class ToggleSaveTest : public ToggleTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleSaveTest, FlagFlipsAndTheFileFollowsEachTime) {
  const ToggleCase& c = GetParam();
  const WORD start = Settings.*c.flag;
  const HMENU menuBar = GetMenu(bar_);
  const HMENU popup = GetSubMenu(menuBar, 1);
  ASSERT_NE(popup, HMENU(0));
  for (int round = 1; round <= 2; ++round) {
    Choose(c.id);

    WORD expected = round == 1 ? WORD(start == 0 ? 1 : 0) : start;
    EXPECT_EQ(Settings.*c.flag, expected) << "round " << round;
    std::vector<unsigned char> file = StoreBytes();
    EXPECT_EQ(WordAt(file, c.fileOffset), expected) << "round " << round;
    EXPECT_EQ(file.size(), std::size_t(StoreHeaderBytes + ItemBytes)) << "round " << round;
  }
  // A toggle saves but does not rebuild: a rebuild would put new popups into the bar.
  EXPECT_EQ(GetMenu(bar_), menuBar);
  EXPECT_EQ(GetSubMenu(menuBar, 1), popup);
}

INSTANTIATE_TEST_SUITE_P(Commands, ToggleSaveTest, ::testing::ValuesIn(ToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleTest, StayOnTopSetsZOrderAndCheckMark) {
  const bool expected[] = {true, false};
  for (bool onTop : expected) {
    Choose(IDM_STAYONTOP);

    EXPECT_EQ(wincore::FindWindowRecord(bar_)->topmost, onTop);
    EXPECT_EQ(IsChecked(IDM_STAYONTOP), onTop);
    // The height 48 is the bar's own 20 pixels plus the strip's 28.
    EXPECT_EQ(WindowRect(bar_), (RECT{0, 0, 640, 48}));  // neither moved nor sized
  }
}

// Where Menu At Bottom and InfoBar put the bar and the strip: placement_test.cpp, ToggleTo.

// A save that fails is told once, owned by the bar, until a save succeeds again.
// Each failed save is told, in a box of its own once the one before it is closed.
TEST_F(ToggleTest, EachSaveThatFailsIsToldInAMessageBox) {
  SetSaveFailureReporter(ShowSaveFailure);
  const std::vector<unsigned char> before = StoreBytes();
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1024;  // a write error that holds for root too
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  for (int k = 0; k < 3; ++k) user_.AnswerNextMessageBox(IDOK);
  Choose(IDM_STAYONTOP);
  Choose(IDM_INFOBAR);
  Choose(IDM_MENUATBOTTOM);

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(StoreBytes(), before);
  ASSERT_EQ(user_.messageBoxes.size(), 3u);
  const wincore::ShownMessageBox& box = user_.messageBoxes[0];
  EXPECT_EQ(box.owner, bar_);
  EXPECT_EQ(box.caption, "Kelvanto!");
  EXPECT_EQ(box.text,
            "The changes could not be saved to " + std::string(ProgramDir) + "KELVANTO.STP");
  EXPECT_EQ(box.style, UINT(MB_OK | MB_ICONEXCLAMATION));

  Choose(IDM_STAYONTOP);  // saved now
  EXPECT_EQ(WordAt(StoreBytes(), FileOffsetOfOnTop), 0);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::signal(SIGXFSZ, SIG_IGN);
  user_.AnswerNextMessageBox(IDOK);
  Choose(IDM_STAYONTOP);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(user_.messageBoxes.size(), 4u);
  SetSaveFailureReporter(nullptr);
}

}  // namespace
