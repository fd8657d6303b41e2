// Another program's change to the store: the bar's own tick takes it up, strip or none, but not
// under an open dialog or popup; and every command that writes the store takes it up first.
#include <string>
#include <vector>

#include "infobar/infobar_values.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "shell/store_take_up.h"
#include "store/store_lock.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"
#include "tests/support/held_dir_lock.h"

namespace {

StoreImage OneMenu(const char* title) {
  StoreImage image;
  image.AddMenu(0, title);
  image.AddItem("Editor", "EDIT.EXE", 0);
  return image;
}

class StoreWatchTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    SetStoreTakeUp(TakeUpStore);
    WriteStore(OneMenu("Tools"));
    bar_ = CreateBar();
    ASSERT_NE(bar_, 0);
  }
  void TearDown() override {
    SetStoreTakeUp(nullptr);
    BarTest::TearDown();
  }

  void Tick() const { SendMessage(bar_, WM_TIMER, IDT_STOREWATCH, 0); }
  // What another program writes: the menu "Tools" renamed.
  void WriteElsewhere() const { WriteStore(OneMenu("Other")); }
  // Messages posted to the bar, as the loop would take them.
  void RunPosted() const {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  static std::string FirstTitle() { return MenuTable[0].szName; }

  HWND bar_ = 0;
};

// No strip at all: the bar's tick is the watch.
TEST_F(StoreWatchTest, TheBarsTickTakesTheChangeUpWithoutAStrip) {
  ASSERT_EQ(hInfoBar, 0);
  WriteElsewhere();
  Tick();
  EXPECT_EQ(FirstTitle(), "Other");
  EXPECT_EQ(TitlesOf(hMenuBar).back(), "Other");
}

// A dialog works on the tables it opened with; the tick after it closes takes the change up.
TEST_F(StoreWatchTest, ATickUnderAnOpenDialogWaitsForItToClose) {
  std::string underDialog;
  user_.Then([&] {
    WriteElsewhere();
    Tick();
    underDialog = FirstTitle();
  });
  user_.ThenPressEscape();
  SendMessage(bar_, WM_COMMAND, IDM_ABOUT, 0);
  EXPECT_EQ(underDialog, "Tools");
  EXPECT_EQ(FirstTitle(), "Tools");

  Tick();
  EXPECT_EQ(FirstTitle(), "Other");
}

// An open popup keeps the items it shows (a click in it chooses by their ids); the change is
// taken up once the popup closes, after the command chosen in it.
TEST_F(StoreWatchTest, ATickUnderAnOpenPopupWaitsForItToClose) {
  SendMessage(bar_, WM_ENTERMENULOOP, FALSE, 0);
  WriteElsewhere();
  Tick();
  EXPECT_EQ(FirstTitle(), "Tools");

  PostMessage(bar_, WM_COMMAND, IDM_STAYONTOP, 0);  // as a popup posts its choice
  SendMessage(bar_, WM_EXITMENULOOP, FALSE, 0);
  EXPECT_EQ(FirstTitle(), "Tools");
  RunPosted();
  EXPECT_EQ(FirstTitle(), "Other");
  EXPECT_EQ(Settings.fOnTop, 1);
  EXPECT_EQ(WordAt(StoreBytes(), FileOffsetOfOnTop), 1);
}

// Another program's save holds the store's lock: the bar's own change waits, and no tick takes
// up a store under it; once the lock is free, a store that other program wrote first is taken
// up, and the user told that the change was not made.
TEST_F(StoreWatchTest, ATickLeavesAWaitingSaveAloneUntilTheLockIsFree) {
  SetStoreLockWait(20);
  {
    HeldDirLock otherSave(dir_.Path());
    ASSERT_TRUE(otherSave.Held());
    SendMessage(bar_, WM_COMMAND, IDM_STAYONTOP, 0);
    EXPECT_EQ(Settings.fOnTop, 1);
    WriteElsewhere();
    Tick();
    EXPECT_EQ(FirstTitle(), "Tools");
    EXPECT_EQ(Settings.fOnTop, 1);
    EXPECT_TRUE(user_.messageBoxes.empty());
  }
  user_.AnswerNextMessageBox(IDOK);
  Tick();
  SetStoreLockWait(BarStoreLockWait);
  EXPECT_EQ(FirstTitle(), "Other");
  EXPECT_EQ(Settings.fOnTop, 0);
  ASSERT_EQ(user_.messageBoxes.size(), 1u);
  EXPECT_EQ(user_.messageBoxes[0].text,
            "Another program changed the menus meanwhile. Nothing was changed.");
}

// Every command of the bar that writes the store, with another program's change before it: the
// file ends with both, the other program's menu and the command's own change.
struct WriterCase {
  const char* name;
  UINT command;
  void (*script)(wincore::ScriptedUser& user);
  bool (*madeItsChange)(const std::vector<unsigned char>& file);
};

void NoDialog(wincore::ScriptedUser&) {}

void AddAStartupLine(wincore::ScriptedUser& user) {
  user.ThenType(startup_ids::IdCommand, "CLOCK.EXE");
  user.ThenClick(startup_ids::IdAdd);
  user.ThenClick(startup_ids::IdSave);
}

const WriterCase WriterCases[] = {
    {"StayOnTop", IDM_STAYONTOP, NoDialog,
     [](const std::vector<unsigned char>& file) { return WordAt(file, FileOffsetOfOnTop) == 1; }},
    {"MenuAtBottom", IDM_MENUATBOTTOM, NoDialog,
     [](const std::vector<unsigned char>& file) {
       return WordAt(file, FileOffsetOfAtBottom) == 1;
     }},
    {"InfoBar", IDM_INFOBAR, NoDialog,
     [](const std::vector<unsigned char>& file) { return WordAt(file, FileOffsetOfInfoBar) == 0; }},
    {"SetStartup", IDM_SETSTARTUP, AddAStartupLine,
     [](const std::vector<unsigned char>& file) {
       return std::string(reinterpret_cast<const char*>(file.data()) + MenuTableBytes +
                          offsetof(SETTINGSREC, szStartup))
                  .find("CLOCK.EXE") != std::string::npos;
     }},
};

class StoreWriterTable : public StoreWatchTest, public testing::WithParamInterface<WriterCase> {};

TEST_P(StoreWriterTable, TakesTheChangeUpBeforeItsOwn) {
  const WriterCase& c = GetParam();
  WriteElsewhere();
  c.script(user_);
  SendMessage(bar_, WM_COMMAND, c.command, 0);

  std::vector<unsigned char> file = StoreBytes();
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data()) + offsetof(MENUREC, szName), "Other");
  EXPECT_TRUE(c.madeItsChange(file));
  EXPECT_FALSE(StoreChangedElsewhere());
}

INSTANTIATE_TEST_SUITE_P(Commands, StoreWriterTable, testing::ValuesIn(WriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
