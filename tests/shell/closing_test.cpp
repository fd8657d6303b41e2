// Closing the bar: refused in shell mode, otherwise the bar, its popups and the strip go and the
// message loop ends with 0.
#include <string>
#include <vector>

#include "platform/window/core.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"

namespace {

class ClosingTest : public BarTest {
 protected:
  // The strip without an owner, so that only the bar's own closing work takes it away.
  void CreateFilledBar(int shellMode) {
    WriteTwoMenuStore();
    ShellMode = shellMode;
    bar_ = CreateBar();
    ASSERT_NE(bar_, 0);
    strip_ = CreateStrip(28, true, /*ownedByBar=*/false);
    popups_ = {MenuTable[0].hMenu, MenuTable[1].hMenu};
  }

  bool AnyItemRecordHeld() const {
    for (const auto& entry : ItemTable) {
      if (entry) return true;
    }
    return false;
  }

  HWND bar_ = 0;
  HWND strip_ = 0;
  std::vector<HMENU> popups_;
};

TEST_F(ClosingTest, CloseEndsTheProgramOutsideShellMode) {
  CreateFilledBar(0);
  const std::vector<unsigned char> stored = StoreBytes();
  user_.Then([this] { PostMessage(bar_, WM_CLOSE, 0, 0); });

  LoopEnd end = RunMessageLoop();

  EXPECT_TRUE(end.byQuit);
  EXPECT_EQ(end.value, 0);
  EXPECT_FALSE(IsWindow(bar_));
  EXPECT_FALSE(IsWindow(strip_));
  for (HMENU popup : popups_) EXPECT_EQ(wincore::FindMenuRecord(popup), nullptr);
  EXPECT_FALSE(AnyItemRecordHeld());
  EXPECT_EQ(StoreBytes(), stored);  // nothing is saved at shutdown
}

TEST_F(ClosingTest, CloseIsRefusedInShellMode) {
  CreateFilledBar(1);
  const std::vector<std::string> titles = TitlesOf(hMenuBar);
  user_.Then([this] { PostMessage(bar_, WM_CLOSE, 0, 0); });

  LoopEnd end = RunMessageLoop();

  EXPECT_FALSE(end.byQuit);
  EXPECT_TRUE(IsWindow(bar_));
  EXPECT_TRUE(IsWindowVisible(strip_));
  EXPECT_EQ(TitlesOf(hMenuBar), titles);
  EXPECT_TRUE(AnyItemRecordHeld());
  EXPECT_TRUE(user_.messageBoxes.empty());  // refused without a word
}

TEST_F(ClosingTest, ExitKelvantoClosesOnYesOnly) {
  const int answers[] = {IDNO, IDYES};
  CreateFilledBar(0);
  for (int answer : answers) {
    user_.AnswerNextMessageBox(answer);
    user_.ThenChooseCommand(bar_, IDM_EXIT);

    LoopEnd end = RunMessageLoop();

    ASSERT_FALSE(user_.messageBoxes.empty());
    const wincore::ShownMessageBox& box = user_.messageBoxes.back();
    EXPECT_EQ(box.text, "Exit Kelvanto?");
    EXPECT_EQ(box.caption, "Kelvanto!");
    EXPECT_EQ(box.style, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(box.owner, bar_);
    EXPECT_EQ(end.byQuit, answer == IDYES);
    EXPECT_EQ(end.value, 0);
    EXPECT_EQ(IsWindow(bar_) != FALSE, answer == IDNO);
  }
  EXPECT_EQ(user_.messageBoxes.size(), 2u);
}

}  // namespace
