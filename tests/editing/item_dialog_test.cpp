// The item definition dialog on the bar, driven by the scripted user: what it shows in both
// modes, what OK hands over and stores, and the mends for long names, upper-casing, menu slots
// and long paths.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/item_dialog.h"
#include "platform/host/drive_map.h"
#include "platform/win/dialogs.h"
#include "platform/win/dos.h"
#include "resources/resource_ids.h"
#include "shell/store_take_up.h"
#include "store/bounded_text.h"
#include "store/scratch_buffers.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/scoped_env.h"
#include "values/program_values.h"

namespace {

struct Shown {
  std::string caption, name, program, workPath, menu;
  bool okEnabled = false;
  int checked = -1;  // 0 Normal, 1 Maximized, 2 Minimized, -1 none
};

std::string Text(HWND dialog, int id) {
  char text[300];
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

Shown Read(HWND dialog) {
  Shown s;
  char caption[100];
  GetWindowText(dialog, caption, sizeof caption);
  s.caption = caption;
  s.name = Text(dialog, item_ids::IdName);
  s.program = Text(dialog, item_ids::IdProgram);
  s.workPath = Text(dialog, item_ids::IdWorkPath);
  LRESULT chosen = SendDlgItemMessage(dialog, item_ids::IdMenu, CB_GETCURSEL, 0, 0);
  if (chosen >= 0) {
    char menu[100];
    SendDlgItemMessage(dialog, item_ids::IdMenu, CB_GETLBTEXT, WPARAM(chosen),
                       reinterpret_cast<LPARAM>(menu));
    s.menu = menu;
  }
  s.okEnabled = IsWindowEnabled(GetDlgItem(dialog, item_ids::IdOk)) != FALSE;
  for (int k = 0; k < 3; ++k) {
    if (IsDlgButtonChecked(dialog, item_ids::IdNormal + k)) s.checked = k;
  }
  return s;
}

class ItemDialogTest : public EditingTest {
 protected:
  void StartTwoMenus() { Start(MenusWithItems({{"Tools", {"Editor"}}, {"Games", {"Chess"}}})); }
  // Opens the dialog through Add Item, reads it, then answers with the given steps.
  Shown OpenAddItem() {
    Shown shown;
    user_.ThenInDialog([&](HWND d) { shown = Read(d); });
    user_.ThenPressEscape();
    RunEditingCommandAndWait(IDM_ADDITEM);
    return shown;
  }
  void RunEditingCommandAndWait(UINT id) {
    PostMessage(hMainWnd, WM_COMMAND, WPARAM(id), 0);
    RunMessageLoop();
  }
};

struct PresetCase {
  const char* name;
  const char* preset;
  const char* program;
  const char* itemName;
  const char* workPath;
};

const PresetCase PresetCases[] = {
    {"Empty", "", "", "", ""},
    // Mended: a path from the host keeps its case; only the drive letter is upper-cased.
    {"DroppedLowerCase", "c:\\dos\\edit.com", "C:\\dos\\edit.com", "edit", "C:\\dos\\"},
    {"DroppedMixedCase", "C:\\usr\\bin\\Tool", "C:\\usr\\bin\\Tool", "Tool", "C:\\usr\\bin\\"},
    {"NoDirectory", "A:SETUP.EXE", "A:SETUP.EXE", "Setup", "A:"},
    {"NoFullStop", "C:\\BIN\\TOOL", "C:\\BIN\\TOOL", "Tool", "C:\\BIN\\"},
    {"FullStopInDirectoryOnly", "C:\\V1.2\\RUN", "C:\\V1.2\\RUN", "Run", "C:\\V1.2\\"},
    {"QuotedWithBlanks", "\"c:\\home\\a\\My Apps\\tool\"", "\"C:\\home\\a\\My Apps\\tool\"", "tool",
     "C:\\home\\a\\My Apps\\"},
};

class PresetTable : public ItemDialogTest, public testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTable, AddModeDerivesItsDefaults) {
  const PresetCase& c = GetParam();
  StartTwoMenus();
  std::strcpy(PresetProgram, c.preset);
  CurMenu = 1;

  Shown shown = OpenAddItem();

  EXPECT_EQ(shown.caption, "Kelvanto! -- Add Item");
  EXPECT_EQ(shown.program, c.program);
  EXPECT_EQ(shown.name, c.itemName);
  EXPECT_EQ(shown.workPath, c.workPath);
  EXPECT_EQ(shown.okEnabled, c.itemName[0] != '\0');
  EXPECT_EQ(shown.checked, 0);
  EXPECT_EQ(shown.menu, "Games");
  EXPECT_EQ(ChosenShow, 0);
  EXPECT_EQ(EditMode, 0);
  EXPECT_TRUE(Messages().empty());  // Cancel asks nothing
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetTable, testing::ValuesIn(PresetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDialogTest, BrowsedPathKeepsItsCaseAndTheNextOpeningShowsItAgain) {
  StartTwoMenus();
  user_.AnswerNextFileChooser("c:\\windows\\notepad.exe");
  Shown browsed;
  user_.ThenClick(item_ids::IdBrowse);
  user_.ThenInDialog([&](HWND d) { browsed = Read(d); });
  user_.ThenPressEscape();
  RunEditingCommandAndWait(IDM_ADDITEM);
  EXPECT_EQ(browsed.program, "c:\\windows\\notepad.exe");
  EXPECT_EQ(browsed.name, "notepad");
  EXPECT_EQ(browsed.workPath, "c:\\windows\\");
  ASSERT_EQ(user_.fileChoices.size(), 1u);
  EXPECT_EQ(user_.fileChoices[0].filterIndex, 1);
  EXPECT_EQ(user_.fileChoices[0].filters[0].first, "Programs  (*.EXE)");

  EXPECT_EQ(OpenAddItem().program, "C:\\windows\\notepad.exe");

  // A cancelled browse empties the preset.
  user_.AnswerNextFileChooser("");
  user_.ThenClick(item_ids::IdBrowse);
  user_.ThenPressEscape();
  RunEditingCommandAndWait(IDM_ADDITEM);
  EXPECT_EQ(OpenAddItem().program, "");
}

TEST_F(ItemDialogTest, AddItemAsksThenPlacesTheItem) {
  StartTwoMenus();
  CurMenu = 0;
  user_.ThenType(item_ids::IdName, "Calc");
  user_.ThenType(item_ids::IdProgram, "C:\\APPS\\CALC.EXE -x");
  user_.ThenSelect(item_ids::IdMenu, 1);
  user_.ThenClick(item_ids::IdMaximized);
  user_.ThenPressReturn();
  user_.AnswerNextMessageBox(IDOK);
  RunEditingCommandAndWait(IDM_ADDITEM);

  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Place <C:\\APPS\\CALC.EXE -x> into menu <Games> as <Calc>"});
  EXPECT_EQ(OnBar(), (std::vector<std::string>{"Tools[Editor]", "Games[Chess|Calc]"}));
  const ITEMREC& added = *ItemTable[2];
  EXPECT_EQ(added.bShow, 1);
  EXPECT_EQ(added.bSeq, 3);
  ExpectAgreement();
}

TEST_F(ItemDialogTest, NoMenuChosenAddsNothing) {
  StartTwoMenus();
  CurMenu = 5;  // menus were removed since
  std::strcpy(PresetProgram, "C:\\APPS\\CALC.EXE");
  Shown shown;
  user_.ThenInDialog([&](HWND d) { shown = Read(d); });
  user_.ThenPressReturn();
  user_.AnswerNextMessageBox(IDOK);
  const std::vector<unsigned char> before = StoredContents();
  RunEditingCommandAndWait(IDM_ADDITEM);

  EXPECT_EQ(shown.menu, "");
  EXPECT_EQ(EditMenuName, std::string());
  EXPECT_EQ(OnBar(), (std::vector<std::string>{"Tools[Editor]", "Games[Chess]"}));
  EXPECT_EQ(StoredContents(), before);
}

TEST_F(ItemDialogTest, LongPathsAreRefusedNotCut) {
  StartTwoMenus();
  std::string longPath = "C:\\" + std::string(100, 'P');
  std::strcpy(PresetProgram, longPath.c_str());
  user_.AnswerNextMessageBox(IDOK);
  user_.ThenPressReturn();  // refused with a message: the dialog stays
  user_.ThenPressEscape();
  RunEditingCommandAndWait(IDM_ADDITEM);
  ASSERT_EQ(user_.messageBoxes.size(), 1u);
  EXPECT_EQ(user_.messageBoxes[0].text, "The program is longer than 99 characters.");
  EXPECT_EQ(OnBar(), (std::vector<std::string>{"Tools[Editor]", "Games[Chess]"}));
}

// Ctrl-choosing an item opens it; what OK and Cancel leave in the record and the file.
class EditModeTest : public ItemDialogTest {
 protected:
  void StartWith(const char* name, const char* command, BYTE show) {
    StoreImage image;
    image.AddMenu(0, "");  // in use with no title: list positions are not slots
    image.AddMenu(1, "Tools");
    image.AddMenu(2, "Games");
    image.AddItem(name, command, 2, 1, show);
    Start(image);
  }
  void EditItemWith(int index, std::function<void()> steps) {
    steps();
    EditItem(index);
  }
  Shown EditFirstItem(std::function<void()> steps) {
    Shown shown;
    user_.ThenInDialog([&](HWND d) { shown = Read(d); });
    steps();
    EditItem(0);
    return shown;
  }
};

// Mended: the record's paths are shown in their case (on this host it is part of the name);
// only a drive letter is upper-cased.
TEST_F(EditModeTest, ShowsTheRecordInItsCaseUpperCasingOnlyDriveLetters) {
  StartWith("Terminal", "xterm -fg red", 2);
  std::strcpy(ItemTable[0]->szWorkDir, "c:\\home\\ann");
  const std::vector<unsigned char> before = StoredContents();

  Shown shown = EditFirstItem([&] { user_.ThenPressEscape(); });

  EXPECT_EQ(shown.caption, "Kelvanto! -- Edit Item");
  EXPECT_EQ(shown.program, "xterm -fg red");
  EXPECT_EQ(shown.workPath, "C:\\home\\ann");
  EXPECT_EQ(shown.checked, 2);
  EXPECT_EQ(shown.menu, "Games");
  // Cancel changes nothing, in memory or on disk.
  EXPECT_STREQ(ItemTable[0]->szCommand, "xterm -fg red");
  EXPECT_STREQ(ItemTable[0]->szWorkDir, "c:\\home\\ann");
  EXPECT_EQ(StoredContents(), before);
  EXPECT_EQ(EditMode, 0);
}

TEST_F(EditModeTest, OkKeepsStateMenuSlotAndAWholeLongName) {
  std::string longName(60, 'N');
  StartWith(longName.c_str(), "xterm -fg red", 2);

  EditFirstItem([&] { user_.ThenPressReturn(); });

  const ITEMREC& item = *ItemTable[0];
  EXPECT_EQ(item.szName, longName);
  EXPECT_STREQ(item.szCommand, "xterm -fg red");
  EXPECT_EQ(item.bShow, 2);
  EXPECT_EQ(item.bMenu, 2);
  ExpectAgreement();
}

TEST_F(EditModeTest, OkStoresWhatWasChanged) {
  StartWith("Terminal", "xterm", 0);

  EditFirstItem([&] {
    user_.ThenType(item_ids::IdName, "Shell");
    user_.ThenSelect(item_ids::IdMenu, 0);
    user_.ThenClick(item_ids::IdMaximized);
    user_.ThenType(item_ids::IdWorkPath, "C:\\TMP");
    user_.ThenPressReturn();
  });

  const ITEMREC& item = *ItemTable[0];
  EXPECT_STREQ(item.szName, "Shell");
  EXPECT_EQ(item.bMenu, 1);  // "Tools" stands in slot 1, the list's first entry
  EXPECT_EQ(item.bShow, 1);
  EXPECT_STREQ(item.szWorkDir, "C:\\TMP");
  EXPECT_EQ(OnBar(), (std::vector<std::string>{"[]", "Tools[Shell]", "Games[]"}));
}

// Another program rewrites the store while the item is being edited: the dialog goes on with
// what it opened with, and OK changes the same record in the store as it is then; where that
// record is gone nothing is changed and the user is told.
struct ReplacedWhileEditing {
  const char* name;
  std::vector<std::pair<const char*, std::vector<const char*>>> replaced;
  std::vector<std::string> expected;
  bool told;
};

class EditWhileReplaced : public EditModeTest,
                          public testing::WithParamInterface<ReplacedWhileEditing> {
 protected:
  void SetUp() override {
    EditModeTest::SetUp();
    SetStoreTakeUp(TakeUpStore);
  }
  void TearDown() override {
    SetStoreTakeUp(nullptr);
    EditModeTest::TearDown();
  }
};

TEST_P(EditWhileReplaced, OkChangesTheRecordInTheStoreAsItIsThen) {
  const ReplacedWhileEditing& c = GetParam();
  Start(MenusWithItems({{"Tools", {"Editor"}}, {"Games", {"Chess"}}}));
  const StoreImage replaced = MenusWithItems(c.replaced);
  if (c.told) user_.AnswerNextMessageBox(IDOK);
  EditItemWith(0, [&] {
    user_.Then([&] { WriteStore(replaced); });
    user_.ThenType(item_ids::IdName, "Pad");
    user_.ThenPressReturn();
  });
  EXPECT_EQ(OnBar(), c.expected);
  EXPECT_EQ(user_.messageBoxes.size(), c.told ? 1u : 0u);
  ExpectAgreement();
}

const ReplacedWhileEditing ReplacedCases[] = {
    {"TheRecordMoved",
     {{"Games", {"Chess"}}, {"Tools", {"Editor"}}, {"Office", {}}},
     {"Games[Chess]", "Tools[Pad]", "Office[]"},
     false},
    {"TheRecordIsGone", {{"Games", {"Chess"}}}, {"Games[Chess]"}, true},
};

INSTANTIATE_TEST_SUITE_P(AnotherProgram, EditWhileReplaced, testing::ValuesIn(ReplacedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDialogTest, StateButtonsDoNotCarryOverAndHelpOpensContext95) {
  StartTwoMenus();
  user_.ThenClick(item_ids::IdMinimized);
  user_.ThenClick(item_ids::IdHelp);
  user_.ThenPressEscape();
  RunEditingCommandAndWait(IDM_ADDITEM);
  ASSERT_EQ(user_.helpRequests.size(), 1u);
  EXPECT_EQ(user_.helpRequests[0].command, UINT(HELP_CONTEXT));
  EXPECT_EQ(user_.helpRequests[0].data, 95u);
  EXPECT_EQ(OpenAddItem().checked, 0);
}

}  // namespace

namespace {

// Run Program: the chosen file starts in its own directory, shown normally; the drive current
// before the browser is current again either way.
TEST_F(ItemDialogTest, RunProgramStartsTheChosenFileAndRestoresTheDrive) {
  StartTwoMenus();
  Recorded().currentDrive = 4;
  user_.AnswerNextFileChooser("C:\\home\\a\\My Apps\\tool");
  RunEditingCommandAndWait(IDM_RUNPROGRAM);
  ASSERT_EQ(Recorded().starts.size(), 1u);
  EXPECT_EQ(Recorded().starts[0].command, "\"C:\\home\\a\\My Apps\\tool\"");
  EXPECT_EQ(Recorded().starts[0].show, UINT(SW_SHOW));
  ASSERT_FALSE(Recorded().driveChanges.empty());
  EXPECT_EQ(Recorded().driveChanges.front(), 4);

  Recorded().driveChanges.clear();
  Recorded().currentDrive = 4;  // the start made the program's drive current
  user_.AnswerNextFileChooser("");
  RunEditingCommandAndWait(IDM_RUNPROGRAM);
  EXPECT_EQ(Recorded().starts.size(), 1u);
  EXPECT_EQ(Recorded().driveChanges, std::vector<int>{4});
  EXPECT_STREQ(EditCommand, "");
}

// A desktop launcher names the item by its own Name for the user's language, cut to the field;
// its command line stays the launcher's path, in its case, and its work path is the home
// directory (mended: the launcher's folder is no place to work in).
TEST_F(ItemDialogTest, DesktopLauncherNamesTheItem) {
  StartTwoMenus();
  std::string launcher = dir_.File("org.example.Tool.desktop");
  WriteBytes(launcher, std::vector<unsigned char>([] {
               std::string text =
                   "[Desktop Entry]\nType=Application\nName=Example Tool With A "
                   "Rather Long Name Indeed\nName[de]=Beispiel\nExec=tool %U\n";
               return std::vector<unsigned char>(text.begin(), text.end());
             }()));
  std::string dosPath;
  ASSERT_TRUE(host::HostToDos(launcher, dosPath));
  ScopedEnv home("HOME", dir_.Path().c_str());
  ScopedEnv all("LC_ALL", nullptr);
  std::string dosHome;
  ASSERT_TRUE(host::HostToDos(dir_.Path(), dosHome));
  struct Case {
    const char* lang;
    const char* messages;
    const char* name;
  };
  const Case cases[] = {
      {nullptr, nullptr, "Example Tool With A Rather Long Name In"},
      {"de_DE.UTF-8", nullptr, "Beispiel"},
      {"en_GB.UTF-8", "de_AT.UTF-8", "Beispiel"},
      {"fr_FR.UTF-8", nullptr, "Example Tool With A Rather Long Name In"},
  };
  int slot = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang != nullptr ? c.lang : "no language");
    ScopedEnv lang("LANG", c.lang);
    ScopedEnv messages("LC_MESSAGES", c.messages);
    CopyText(PresetProgram, sizeof PresetProgram, dosPath.c_str());
    CurMenu = 0;
    user_.ThenPressReturn();
    user_.AnswerNextMessageBox(IDOK);
    RunEditingCommandAndWait(IDM_ADDITEM);

    ASSERT_NE(ItemTable[slot], nullptr);
    EXPECT_STREQ(ItemTable[slot]->szName, c.name);
    EXPECT_EQ(ItemTable[slot]->szCommand, dosPath);
    EXPECT_EQ(ItemTable[slot]->szWorkDir, dosHome + "\\");
    ++slot;
  }
}

}  // namespace
