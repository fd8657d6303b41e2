// Choosing an item: started, or with Shift or Ctrl pressed handed on for deleting or editing.
#include <string>
#include <vector>

#include "store/tables.h"
#include "tests/shell/bar_fixture.h"

namespace {

constexpr int KeyDownPressed = 0x8001;
constexpr int KeyDownSeen = 0x8000;

class ItemChoiceTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    StoreImage image;
    image.AddMenu(0, "Tools");
    image.AddItem("Editor", "C:\\APPS\\EDIT.EXE", 0, 1, /*show=*/1);
    image.AddItem("Calc", "C:\\APPS\\CALC.EXE", 0);
    image.AddItem("Paint", "C:\\APPS\\PAINT.EXE", 0);
    WriteStore(image);
    bar_ = CreateBar();
    ASSERT_NE(bar_, 0);
  }

  HWND bar_ = 0;
};

struct KeyCase {
  const char* name;
  bool shift;
  bool ctrl;
  bool started;
  bool asksToDelete;
  bool edits;
  // What each key reports when asked after the choice: whether the choice asked it before.
  int shiftAfter;
  int ctrlAfter;
};

const KeyCase KeyCases[] = {
    {"NoKey", false, false, true, false, false, 0, 0},
    {"Shift", true, false, false, true, false, KeyDownSeen, 0},
    {"Ctrl", false, true, false, false, true, 0, KeyDownSeen},
    // Shift is tested first and wins: Ctrl is never asked, so its press is still unseen.
    {"ShiftAndCtrl", true, true, false, true, false, KeyDownSeen, KeyDownPressed},
};

class KeyChoiceTest : public ItemChoiceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyChoiceTest, KeysDecideWhetherTheItemStarts) {
  const KeyCase& c = GetParam();
  if (c.shift) user_.ThenHoldKey(VK_SHIFT, true);
  if (c.ctrl) user_.ThenHoldKey(VK_CONTROL, true);
  user_.ThenChooseCommand(bar_, 0);
  user_.AnswerNextMessageBox(IDCANCEL);
  user_.ThenPressEscape();  // the item dialog, when it opens

  RunMessageLoop();

  if (c.started) {
    ASSERT_EQ(Recorded().starts.size(), 1u);
    EXPECT_EQ(Recorded().starts[0].command, "C:\\APPS\\EDIT.EXE");
    EXPECT_EQ(Recorded().starts[0].show, UINT(SW_SHOWMAXIMIZED));  // the item's bShow 1
  } else {
    EXPECT_TRUE(Recorded().starts.empty());
  }
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), c.shiftAfter);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), c.ctrlAfter);
  std::vector<std::string> questions;
  for (const auto& box : user_.messageBoxes) questions.push_back(box.text);
  EXPECT_EQ(questions, c.asksToDelete ? std::vector<std::string>{"Delete item <Editor> from "
                                                                 "Kelvanto?"}
                                      : std::vector<std::string>{});
  EXPECT_EQ(user_.dialogsLeftWaiting.empty(), true);
  EXPECT_EQ(ItemTable[0] != nullptr && std::string(ItemTable[0]->szName) == "Editor", true);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyChoiceTest, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key counts once per press: held on, it reports 0x8000 to the next query.
TEST_F(ItemChoiceTest, ShiftCountsOncePerPress) {
  user_.AnswerNextMessageBox(IDCANCEL);
  user_.AnswerNextMessageBox(IDCANCEL);
  user_.ThenHoldKey(VK_SHIFT, true);
  user_.ThenChooseCommand(bar_, 0);  // deletion
  user_.ThenChooseCommand(bar_, 1);  // still held: started
  user_.ThenHoldKey(VK_SHIFT, false);
  user_.ThenHoldKey(VK_SHIFT, true);
  user_.ThenChooseCommand(bar_, 2);  // pressed again: deletion

  RunMessageLoop();

  EXPECT_EQ(StartedCommands(), std::vector<std::string>{"C:\\APPS\\CALC.EXE"});
  EXPECT_EQ(user_.messageBoxes.size(), 2u);
}

using CommandIdTest = BarTest;

// Ids at or above ItemCount are commands; one without an action does nothing, also when it is
// the id of a record that the bar placed beyond the count.
TEST_F(CommandIdTest, IdsFromItemCountOnAreNotItems) {
  StoreImage image;
  image.AddMenu(0, "Tools");
  image.AddItem("Orphan", "ORPHAN.EXE", 7);  // names a slot not in use: not placed
  image.AddItem("Shown", "SHOWN.EXE", 0);    // placed with id 1
  WriteStore(image);
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);
  ASSERT_EQ(ItemCount, 1);

  const UINT ids[] = {1, 2, 199, 200, 999, 0xFFFF};
  for (UINT id : ids) SendMessage(bar, WM_COMMAND, WPARAM(id), 0);

  EXPECT_TRUE(Recorded().starts.empty());
  EXPECT_TRUE(user_.messageBoxes.empty());
  EXPECT_TRUE(user_.endSessionCodes.empty());
  EXPECT_TRUE(user_.helpRequests.empty());
  EXPECT_TRUE(IsWindow(bar));
}

}  // namespace
