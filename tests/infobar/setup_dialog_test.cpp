// The Setup dialog driven by the scripted user: OK's save, rebuild, layout and sampling; None
// hiding a gauge; Cancel putting back what the dialog changed live; stored codes the list does
// not hold; warning points as typed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "infobar/gauge_types.h"
#include "infobar/setup_dlg_proc.h"
#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "shell/store_take_up.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "tests/infobar/strip_fixture.h"
#include "tests/support/file_bytes.h"
#include "values/program_values.h"

namespace {

using infobartest::StripTest;
constexpr std::int16_t N = GT_NONE;
constexpr std::size_t FileOffsetOfSort = MenuTableBytes + offsetof(SETTINGSREC, fSort);
constexpr std::size_t FileOffsetOfSlot2Type = MenuTableBytes + offsetof(SETTINGSREC, Slots) +
                                              2 * sizeof(GAUGESLOT) + offsetof(GAUGESLOT, nType);

class SetupDialogTest : public StripTest {
 protected:
  void StartWithMenu(std::array<std::int16_t, 6> types, WORD fPercent = 1) {
    StoreImage image;
    image.AddMenu(0, "Tools");
    image.AddItem("Editor", "EDIT.EXE", 0);
    image.settings.fPercent = fPercent;
    StartStrip(types, image);
  }
  // Opens the dialog on the bar and runs the script; the dialog must have ended by it.
  void RunSetup() {
    RunSetupDialog(hMainWnd);
    EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
  }
  std::string Text(HWND dialog, int id) {
    char text[256];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  std::int16_t StoredType(std::size_t offset) {
    std::vector<unsigned char> bytes = StoreBytes();
    return std::int16_t(bytes[offset] | (bytes[offset + 1] << 8));
  }
};

TEST_F(SetupDialogTest, OpensOnWindowThreeWithTheStoredSettingsAndTheFocusOnOk) {
  StartWithMenu({GT_DRIVE_C + 1, GT_USER, N, N, N, N}, 0);
  user_.ThenInDialog([this](HWND d) {
    EXPECT_EQ(SendDlgItemMessage(d, setup_ids::IdTypeList, CB_GETCOUNT, 0, 0), 28);
    EXPECT_EQ(SendDlgItemMessage(d, setup_ids::IdTypeList, CB_GETCURSEL, 0, 0), GT_DRIVE_C + 1 + 1);
    EXPECT_EQ(SendDlgItemMessage(d, setup_ids::IdWindowList, CB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(SendDlgItemMessage(d, setup_ids::IdWindowList, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(IsDlgButtonChecked(d, setup_ids::IdGreen), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, setup_ids::IdMb), BST_CHECKED);
    EXPECT_EQ(Text(d, setup_ids::IdWarning), "0");
    EXPECT_EQ(Text(d, setup_ids::IdWarningUnit), "Mb");
    EXPECT_EQ(GetFocus(), GetDlgItem(d, setup_ids::IdOk));
  });
  user_.ThenClick(setup_ids::IdHelp);
  user_.ThenPressEscape();
  RunSetup();

  ASSERT_EQ(user_.helpRequests.size(), 1u);
  EXPECT_EQ(user_.helpRequests[0].file, "KELVANTO.HLP");
  EXPECT_EQ(user_.helpRequests[0].command, HELP_CONTEXT);
  EXPECT_EQ(user_.helpRequests[0].data, 2u);
}

TEST_F(SetupDialogTest, OkWithoutChangesStillSavesRebuildsAndResamples) {
  resources_.heaps = HeapFigures{45, 7, true, true};
  StartWithMenu({GT_GDI, GT_USER, N, N, N, N});
  Tick();
  // A file that differs from memory shows whether OK wrote it; the bar knows it as its own, so
  // it is nothing to take up.
  std::vector<unsigned char> bytes = StoreBytes();
  bytes[FileOffsetOfSort] = 1;
  WriteBytes(StorePath(), bytes);
  RememberStoreBytes(bytes.data(), int(bytes.size()));
  HMENU before = MenuTable[0].hMenu;
  int queries = resources_.heapQueries;

  user_.ThenClick(setup_ids::IdOk);
  RunSetup();

  EXPECT_EQ(StoreBytes()[FileOffsetOfSort], 0);
  EXPECT_NE(MenuTable[0].hMenu, before);
  EXPECT_EQ(TitlesOf(hMenuBar).back(), "Tools");
  EXPECT_EQ(resources_.heapQueries, queries + 1);
  EXPECT_EQ(GetWindowWord(Gauge(2), 2), 45);
  EXPECT_EQ(GetWindowWord(Gauge(3), 2), 7);
}

// Another program rewrites the store while Setup is open: OK puts the dialog's choices onto the
// store as it is then, and the other program's menus stay.
TEST_F(SetupDialogTest, OkAppliesItsChoicesToAStoreChangedMeanwhile) {
  SetStoreTakeUp(TakeUpStore);
  StartWithMenu({GT_GDI, GT_USER, GT_MEMORY, N, N, N});
  StoreImage other;
  other.AddMenu(0, "Tools");
  other.AddMenu(1, "Games");
  other.AddItem("Editor", "EDIT.EXE", 0);
  other.AddItem("Chess", "CHESS.EXE", 1);
  other.settings.fPercent = 1;
  user_.Then([&] { WriteStore(other); });
  user_.ThenSelect(setup_ids::IdTypeList, 0);
  user_.ThenClick(setup_ids::IdOk);
  RunSetup();
  SetStoreTakeUp(nullptr);

  EXPECT_EQ(StoredType(FileOffsetOfSlot2Type), GT_NONE);
  EXPECT_EQ(Settings.Slots[2].nType, GT_NONE);
  std::vector<std::string> titles = TitlesOf(hMenuBar);
  ASSERT_GE(titles.size(), 2u);
  EXPECT_EQ(titles[titles.size() - 2], "Tools");
  EXPECT_EQ(titles.back(), "Games");
  EXPECT_EQ(RecordsHeld(), 2);
}

TEST_F(SetupDialogTest, NoneHidesTheGaugeAndTheOthersArePlacedAnew) {
  StartWithMenu({GT_GDI, GT_USER, GT_MEMORY, N, N, N});
  user_.ThenSelect(setup_ids::IdTypeList, 0);
  user_.ThenClick(setup_ids::IdOk);
  RunSetup();

  EXPECT_EQ(Settings.Slots[2].nType, GT_NONE);
  EXPECT_EQ(StoredType(FileOffsetOfSlot2Type), GT_NONE);
  EXPECT_FALSE(wincore::FindWindowRecord(Gauge(2))->visible);
  // From slot 3's place (168 + 205 + 5), two gauges across the rest of the 800 pixels.
  EXPECT_EQ(InStrip(Gauge(3)), (RECT{378, 3, 378 + 206, 27}));
  EXPECT_EQ(InStrip(Gauge(4)), (RECT{589, 3, 589 + 206, 27}));
}

// Cancel, Escape or the close box after a type chosen for window "3", a switch to window "5"
// and a click on Blue.
struct Ending {
  const char* name;
  void (*end)();
};

const Ending Endings[] = {
    {"Cancel",
     [] {
       wincore::UserClicks(GetDlgItem(wincore::ScriptedUser::OpenDialog(), setup_ids::IdCancel));
     }},
    {"Escape", [] { wincore::UserPressesEscape(wincore::ScriptedUser::OpenDialog()); }},
    {"CloseBox", [] { wincore::UserClosesDialog(wincore::ScriptedUser::OpenDialog()); }},
    {"TabToCancelReturn",
     [] {
       // From "Sort", which the click left focused, on past OK.
       HWND d = wincore::ScriptedUser::OpenDialog();
       wincore::UserPressesKey(d, wincore::Pressed(wincore::Key::Tab));
       wincore::UserPressesKey(d, wincore::Pressed(wincore::Key::Tab));
       wincore::UserPressesKey(d, wincore::Pressed(wincore::Key::Return));
     }},
};

class SetupCancel : public SetupDialogTest, public testing::WithParamInterface<Ending> {};

TEST_P(SetupCancel, PutsBackWhatTheDialogChangedLive) {
  StartWithMenu({GT_GDI, GT_USER, N, N, N, N});
  user_.ThenSelect(setup_ids::IdTypeList, 5);
  user_.ThenSelect(setup_ids::IdWindowList, 2);
  user_.ThenClick(setup_ids::IdBlue);
  user_.ThenClick(setup_ids::IdSort);
  user_.ThenInDialog([](HWND d) {
    EXPECT_EQ(Settings.Slots[2].nType, GT_DRIVE_C + 1);
    EXPECT_EQ(Settings.fBlue, 1);
    EXPECT_EQ(SendDlgItemMessage(d, setup_ids::IdTypeList, CB_GETCURSEL, 0, 0),
              0);  // window "5": None
  });
  user_.Then(GetParam().end);
  RunSetup();

  EXPECT_EQ(Settings.Slots[2].nType, GT_GDI);
  EXPECT_EQ(Settings.fBlue, 0);
  EXPECT_EQ(Settings.fSort, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, SetupCancel, testing::ValuesIn(Endings),
                         [](const auto& info) { return std::string(info.param.name); });

// The two lists from the keyboard: keys move the type list without opening it, Tab goes on to
// the window list, whose change keeps the type chosen for the window left; Return on a list is
// OK.
TEST_F(SetupDialogTest, ListsFollowTheKeys) {
  using wincore::Key;
  using wincore::LetterKey;
  using wincore::Pressed;
  StartWithMenu({GT_GDI, GT_USER, N, N, N, N});
  std::vector<int> shown;
  auto note = [&](HWND d) {
    shown.push_back(int(SendDlgItemMessage(d, setup_ids::IdTypeList, CB_GETCURSEL, 0, 0)));
  };
  user_.ThenPressKeys({Pressed(Key::Tab), Pressed(Key::Tab), Pressed(Key::Tab)});
  for (wincore::DialogKey key :
       {Pressed(Key::End), LetterKey('n'), Pressed(Key::Down), LetterKey('f')}) {
    user_.ThenPress(key);
    user_.ThenInDialog(note);
  }
  int windowBefore = -1, windowAfter = -1;
  user_.ThenInDialog([&](HWND d) {
    windowBefore = int(SendDlgItemMessage(d, setup_ids::IdWindowList, CB_GETCURSEL, 0, 0));
  });
  user_.ThenPressKeys({Pressed(Key::Tab), Pressed(Key::Down)});
  user_.ThenInDialog([&](HWND d) {
    windowAfter = int(SendDlgItemMessage(d, setup_ids::IdWindowList, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), setup_ids::IdWindowList);
    EXPECT_EQ(Settings.Slots[2].nType, GT_USER);
  });
  // End goes to the last window, a digit to the window of that number.
  std::vector<int> windows;
  for (wincore::DialogKey key : {Pressed(Key::End), LetterKey('3')}) {
    user_.ThenPress(key);
    user_.ThenInDialog([&](HWND d) {
      windows.push_back(int(SendDlgItemMessage(d, setup_ids::IdWindowList, CB_GETCURSEL, 0, 0)));
    });
  }
  user_.ThenPress(Pressed(Key::Return));
  RunSetup();

  EXPECT_EQ(windows, (std::vector<int>{5, 0}));
  // "Free Z:" last, "None", "Free GDI", then the next "Free ...".
  EXPECT_EQ(shown, (std::vector<int>{27, 0, 1, 2}));
  EXPECT_EQ(windowAfter, windowBefore + 1);
  EXPECT_EQ(StoredType(FileOffsetOfSlot2Type), GT_USER);
}

TEST_F(SetupDialogTest, CancelAfterTheStoreWentAwayKeepsEveryTable) {
  StartWithMenu({GT_GDI, GT_USER, N, N, N, N});
  std::remove(StorePath().c_str());
  user_.ThenSelect(setup_ids::IdTypeList, 0);
  user_.ThenSelect(setup_ids::IdWindowList, 1);
  user_.ThenClick(setup_ids::IdCancel);
  RunSetup();

  EXPECT_EQ(MenuTable[0].bInUse, 1);
  EXPECT_STREQ(MenuTable[0].szName, "Tools");
  EXPECT_EQ(RecordsHeld(), 1);
  EXPECT_EQ(Settings.Slots[2].nType, GT_GDI);
  EXPECT_EQ(Settings.Slots[3].nType, GT_USER);
}

// The save of OK cannot reach the file and the reload cannot read it: the rebuild keeps the
// tables rather than putting defaults in their place.
TEST_F(SetupDialogTest, OkAfterTheStoreWentAwayKeepsEveryTable) {
  StartWithMenu({GT_GDI, GT_USER, N, N, N, N});
  std::remove(StorePath().c_str());
  ASSERT_TRUE(std::filesystem::create_directory(StorePath()));
  user_.ThenSelect(setup_ids::IdTypeList, 4);
  user_.ThenClick(setup_ids::IdOk);
  RunSetup();

  EXPECT_EQ(MenuTable[0].bInUse, 1);
  EXPECT_STREQ(MenuTable[0].szName, "Tools");
  EXPECT_EQ(RecordsHeld(), 1);
  EXPECT_EQ(TitlesOf(hMenuBar).back(), "Tools");
  EXPECT_EQ(Settings.Slots[2].nType, GT_DRIVE_C);
  EXPECT_EQ(Settings.Slots[3].nType, GT_USER);
  std::filesystem::remove(StorePath());
}

TEST_F(SetupDialogTest, TheUnitDoesNotFollowAFormatClick) {
  StartWithMenu({GT_DRIVE_C, N, N, N, N, N}, 0);
  user_.ThenClick(setup_ids::IdPercent);
  user_.ThenInDialog([this](HWND d) {
    EXPECT_EQ(Settings.fPercent, 1);
    EXPECT_EQ(Text(d, setup_ids::IdWarningUnit), "Mb");
  });
  user_.ThenClick(setup_ids::IdOk);
  RunSetup();
  EXPECT_EQ(Settings.fPercent, 1);
}

// A store may bring codes the Type list does not hold: nothing is selected, OK keeps the code,
// and the gauge, which shows nothing, paints without a label and without a figure.
class StoredCodeOutsideTheList : public SetupDialogTest,
                                 public testing::WithParamInterface<std::int16_t> {};

TEST_P(StoredCodeOutsideTheList, IsKept) {
  const std::int16_t stored = GetParam();
  StartWithMenu({stored, GT_GDI, N, N, N, N});
  user_.ThenInDialog([](HWND d) {
    EXPECT_EQ(SendDlgItemMessage(d, setup_ids::IdTypeList, CB_GETCURSEL, 0, 0), CB_ERR);
  });
  user_.ThenSelect(setup_ids::IdWindowList, 1);
  user_.ThenSelect(setup_ids::IdWindowList, 0);
  user_.ThenClick(setup_ids::IdOk);
  std::size_t from = user_.paintCalls.size();
  RunSetup();

  EXPECT_EQ(Settings.Slots[2].nType, stored);
  EXPECT_EQ(StoredType(FileOffsetOfSlot2Type), stored);
  std::vector<wincore::PaintCall> calls = PaintsOf(Gauge(2), from);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().text, "");
}

INSTANTIATE_TEST_SUITE_P(Codes, StoredCodeOutsideTheList,
                         testing::Values(std::int16_t(27), std::int16_t(300), std::int16_t(-5)));

struct WarningCase {
  const char* typed;
  std::int16_t nWarning;
};

const std::string Nines(126, '9');

const WarningCase WarningCases[] = {
    {"abc", 0},       {"+", 0},     {"-40000", 25536}, {Nines.c_str(), -1},
    {" \t-7 Mb", -7}, {"100", 100}, {"65536", 0},
};

class WarningPoint : public SetupDialogTest, public testing::WithParamInterface<WarningCase> {};

TEST_P(WarningPoint, IsTakenAsTyped) {
  const WarningCase& c = GetParam();
  StartWithMenu({GT_GDI, N, N, N, N, N});
  user_.ThenType(setup_ids::IdWarning, c.typed);
  user_.ThenClick(setup_ids::IdOk);
  RunSetup();
  EXPECT_EQ(Settings.nWarning, c.nWarning);
}

INSTANTIATE_TEST_SUITE_P(Typed, WarningPoint, testing::ValuesIn(WarningCases));

// What the user reads in the Type list, and the code a choice of it stores.
struct TypeEntryCase {
  const char* name;
  int entry;
  const char* text;
  std::int16_t type;
};

const TypeEntryCase TypeEntryCases[] = {
    {"None", 0, "None", GT_NONE},
    {"Gdi", 1, "Free GDI", GT_GDI},
    {"User", 2, "Free User", GT_USER},
    {"Memory", 3, "Free Memory", GT_MEMORY},
    {"FirstDrive", 4, "Free C:", GT_DRIVE_C},
    {"SecondDrive", 5, "Free D:", GT_DRIVE_C + 1},
    {"LastDrive", 27, "Free Z:", GT_DRIVE_Z},
};

class TypeEntry : public SetupDialogTest, public testing::WithParamInterface<TypeEntryCase> {};

TEST_P(TypeEntry, ReadsAsItStoresAndChoosingItStoresIt) {
  const TypeEntryCase& c = GetParam();
  StartWithMenu({GT_GDI, GT_USER, GT_MEMORY, N, N, N});
  std::string text;
  user_.ThenInDialog([&](HWND d) {
    char entry[64] = "";
    SendDlgItemMessage(d, setup_ids::IdTypeList, CB_GETLBTEXT, WPARAM(c.entry),
                       reinterpret_cast<LPARAM>(entry));
    text = entry;
  });
  user_.ThenSelect(setup_ids::IdTypeList, c.entry);
  user_.ThenClick(setup_ids::IdOk);
  RunSetup();

  EXPECT_EQ(text, c.text);
  EXPECT_EQ(Settings.Slots[2].nType, c.type);
  EXPECT_EQ(StoredType(FileOffsetOfSlot2Type), c.type);
}

INSTANTIATE_TEST_SUITE_P(Entries, TypeEntry, testing::ValuesIn(TypeEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
