// The dialog manager's keys on the program's templates, with a procedure that only records:
// first focus and tab order (also across the handle counter's wrap), the default frame, groups,
// drop-down and list keys, and message boxes with their buttons, answers and line breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/dialogs.h"
#include "platform/window/core.h"
#include "platform/window/message_box_rules.h"
#include "platform/window/scripted_user.h"
#include "resources/resource_ids.h"
#include "tests/window/recorded_commands.h"

namespace {

using wincore::AltLetter;
using wincore::DialogKey;
using wincore::Key;
using wincore::LetterKey;
using wincore::Pressed;
namespace item = item_ids;
namespace menu = menu_ids;
namespace startup = startup_ids;
namespace setup = setup_ids;

// Zero leaves the first focus to the dialog manager. Anything else must be the id of a control in
// the dialog about to run, set before Run; SetUp puts it back to zero, so one test's choice never
// reaches the next.
int focusFirst = 0;  // a control the procedure gives the focus to itself

// Serves every dialog these tests run. Commands land in the shared notifications list, and the
// dialog's result is the id of the button that ended it, so a test can check both how often a
// control notified and what finally closed the dialog.
BOOL RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    if (onInit) onInit(dialog);
    if (focusFirst == 0) return TRUE;
    SetFocus(GetDlgItem(dialog, focusFirst));
    // FALSE tells the dialog manager that the focus has been placed already; with TRUE it would
    // move the focus to the control it picks itself and undo the SetFocus above.
    return FALSE;
  }
  if (message == WM_COMMAND) {
    // Recorded before the dialog can end, so the press that closes it is counted too: ComboKeys
    // expects exactly one IDCANCEL command from its closing Escape.
    RecordCommand(wParam, lParam);
    // Every push button ends the dialog with its id, so a test sees which one was pressed.
    HWND control = GetDlgItem(dialog, int(wParam));
    // The command carries the control id in wParam and the notification code in the high word of
    // lParam. The mask drops the lowest style bit, so BS_PUSHBUTTON (0) and BS_DEFPUSHBUTTON (1)
    // both give zero, while radio buttons and check boxes keep a higher bit and leave the dialog
    // open. IDCANCEL ends it even when no control has that id.
    if (wParam == IDCANCEL || (control != 0 && HIWORD(DWORD(lParam)) == BN_CLICKED &&
                               (GetWindowLong(control, GWL_STYLE) & 0x0E) == 0)) {
      EndDialog(dialog, int(wParam));
    }
    return TRUE;
  }
  return FALSE;
}

// A test queues its steps on user first and calls Run last, since Run returns only when the dialog
// has ended. What a step learns about the dialog's windows has to be copied to locals for checks
// made after Run.
class DialogKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    wincore::ResetCore();
    ClearRecordedCommands();
    focusFirst = 0;
  }
  void TearDown() override {
    // A dialog still open when its script ran out fails the test here. A test that expects this
    // must check the list and clear it itself, as the Escape test for message boxes does.
    EXPECT_TRUE(user.dialogsLeftWaiting.empty());
    EXPECT_TRUE(user.unscriptedBoxes.empty());
    wincore::ResetCore();
  }
  // Returns the id handed to EndDialog, that is, the push button that closed the dialog, or
  // IDCANCEL.
  int Run(const char* name) { return DialogBox(0, name, 0, RecordingDialogProc); }
  // Both id and code have to match. BN_CLICKED is 0, the same code that a command sent by Escape
  // carries, so Count(IDCANCEL, 0) finds that one as well.
  int Count(int id, WORD code) const {
    int n = 0;
    for (const Notification& seen : notifications) n += seen.id == id && seen.code == code;
    return n;
  }
  static int Focused() { return GetDlgCtrlID(GetFocus()); }
  static void Press(HWND dialog, DialogKey key) { wincore::UserPressesKey(dialog, key); }

  wincore::ScriptedUser user;
};

// Works for drop-downs and list boxes alike, as the caller names the message. Both CB_GETCURSEL
// and LB_GETCURSEL give -1 when nothing is selected.
int Selected(HWND dialog, int id, UINT message) {
  return int(SendDlgItemMessage(dialog, id, message, 0, 0));
}

// For CB_INSERTSTRING the index -1 appends at the end without sorting, so the entries keep the
// order given here and the expected indices can rely on it. LB_ADDSTRING ignores the index.
void Fill(HWND dialog, int id, UINT message, const std::vector<const char*>& entries) {
  for (const char* entry : entries) {
    SendDlgItemMessage(dialog, id, message, WPARAM(-1), reinterpret_cast<LPARAM>(entry));
  }
}

// ---- first focus and tab order ----

struct TabOrderCase {
  const char* name;
  std::vector<int> order;  // the first focus, then each Tab
};

// The radio buttons of SETUP_KV are absent because Tab does not stop on them; the arrow test
// covers those. ABOUT_KV has a single stop, so there Tab has to come back to the same button.
const TabOrderCase TabOrderCases[] = {
    {"ADDITEM1",
     {item::IdName, item::IdMenu, item::IdProgram, item::IdOk, item::IdCancel, item::IdWorkPath,
      item::IdHelp, item::IdBrowse}},
    {"ADDMENU", {menu::IdName, menu::IdOk, menu::IdCancel}},
    {"DELMENU", {menu::IdOk, menu::IdCancel, menu::IdList}},
    {"RENMENU", {menu::IdNewName, menu::IdList, menu::IdOk, menu::IdCancel}},
    {"SETSTARTUP",
     {startup::IdCommand, startup::IdAdd, startup::IdDelete, startup::IdSave, startup::IdCancel,
      startup::IdBrowse}},
    {"ABOUT_KV", {about_ids::IdOk}},
    {"SETUP_KV",
     {setup::IdOk, setup::IdCancel, setup::IdHelp, setup::IdTypeList, setup::IdWindowList,
      setup::IdWarning, setup::IdSort}},
};

// Each template runs twice, once with plain handles and once with handles that wrap, and must give
// the same order both times.
class TabOrder : public DialogKeys,
                 public testing::WithParamInterface<std::tuple<TabOrderCase, bool>> {};

TEST_P(TabOrder, FollowsTheTemplateForwardAndBack) {
  const TabOrderCase& c = std::get<0>(GetParam());
  const bool wrapped = std::get<1>(GetParam());
  // Handles run over their top and start again at the bottom while the dialog is made.
  if (wrapped) wincore::SetNextHandle(0xFDFC);
  // With n stops, forward gets n + 1 entries (the first focus and n Tabs) and backward gets n.
  // Both are compared after the dialog has ended.
  std::vector<int> forward, backward;
  user.ThenInDialog([&](HWND d) {
    forward.push_back(Focused());
    for (std::size_t k = 0; k < c.order.size(); ++k) {
      Press(d, Pressed(Key::Tab));
      forward.push_back(Focused());
    }
    // The forward round has ended on the first control again, so going back meets the stops in
    // reverse, and inserting at the front turns them round. For ADDMENU, Shift+Tab gives IdCancel,
    // IdOk, IdName, which is stored as IdName, IdOk, IdCancel and equals the case's order.
    for (std::size_t k = 0; k < c.order.size(); ++k) {
      Press(d, Pressed(Key::Tab, true));
      backward.insert(backward.begin(), Focused());
    }
  });
  user.ThenPressEscape();
  Run(c.name);

  std::vector<int> expected = c.order;
  expected.push_back(c.order.front());  // round the end
  EXPECT_EQ(forward, expected);
  EXPECT_EQ(backward, c.order);
}

INSTANTIATE_TEST_SUITE_P(Templates, TabOrder,
                         testing::Combine(testing::ValuesIn(TabOrderCases), testing::Bool()),
                         [](const auto& info) {
                           // Both runs of a template share its name, and test names must be unique
                           // within a suite, hence the suffix.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Wrapped" : "");
                         });

TEST_F(DialogKeys, ChildOrderSurvivesTheHandleWrapAndDestruction) {
  // The start value has to make the wrap fall between the creation of IdNewName and IdOk. If it
  // did not, the order checks would pass without testing anything, so the handles are compared
  // first.
  wincore::SetNextHandle(0xFDFA);
  user.ThenInDialog([](HWND d) {
    // Made across the wrap: later controls have lower handles than earlier ones.
    EXPECT_LT(GetDlgItem(d, menu::IdOk), GetDlgItem(d, menu::IdNewName));
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(d, menu::IdNewName)), menu::IdNewName);
    EXPECT_EQ(Focused(), menu::IdNewName);
    // A control destroyed is out of the order; the rest keeps its own.
    DestroyWindow(GetDlgItem(d, menu::IdList));
    EXPECT_EQ(GetDlgItem(d, menu::IdList), HWND(0));
    // With the list in place, Tab would go from IdNewName to IdList. Now that it is destroyed, the
    // next stop is IdOk.
    wincore::UserPressesKey(d, Pressed(Key::Tab));
    EXPECT_EQ(Focused(), menu::IdOk);
  });
  user.ThenPressEscape();
  Run("RENMENU");
}

TEST_F(DialogKeys, TabSelectsTheTextOfAnEdit) {
  onInit = [](HWND d) { SetDlgItemText(d, menu::IdName, "Games"); };
  // ADDMENU has three tab stops, so three Tabs leave the field and come back to it; it is the
  // arrival by Tab that selects the text.
  user.ThenPressKeys({Pressed(Key::Tab), Pressed(Key::Tab), Pressed(Key::Tab)});
  user.ThenInDialog([](HWND d) {
    const wincore::WindowRecord* edit = wincore::FindWindowRecord(GetDlgItem(d, menu::IdName));
    EXPECT_EQ(GetFocus(), edit->handle);
    EXPECT_EQ(edit->control.selectedFrom, 0);
    // The end of the selection lies after the last character: "Games" has five, so the whole text
    // is 0 to 5.
    EXPECT_EQ(edit->control.selectedTo, 5);
  });
  user.ThenPressEscape();
  Run("ADDMENU");
}

// ---- Return and the default frame ----

struct FrameCase {
  const char* name;
  std::vector<DialogKey> keys;
  int framed;  // the button drawn as the default one afterwards
  int answer;  // what Return then answers
};

// The tab order is IdName, IdOk, IdCancel. A button with the focus wears the frame itself; when
// the focus is on the field, the frame returns to IdOk. BackToTheField shows that IdCancel gives
// it up again.
const FrameCase FrameCases[] = {
    {"OnTheField", {}, menu::IdOk, menu::IdOk},
    {"OnOk", {Pressed(Key::Tab)}, menu::IdOk, menu::IdOk},
    {"OnCancel", {Pressed(Key::Tab), Pressed(Key::Tab)}, menu::IdCancel, menu::IdCancel},
    {"BackToTheField",
     {Pressed(Key::Tab), Pressed(Key::Tab), Pressed(Key::Tab)},
     menu::IdOk,
     menu::IdOk},
    {"ShiftTabToCancel", {Pressed(Key::Tab, true)}, menu::IdCancel, menu::IdCancel},
};

class DefaultFrame : public DialogKeys, public testing::WithParamInterface<FrameCase> {};

// The frame is looked at before Return, because Return closes the dialog. The frame and the answer
// are checked apart: a frame drawn on one button while Return presses another would fail.
TEST_P(DefaultFrame, FollowsTheFocusAndReturnFollowsTheFrame) {
  const FrameCase& c = GetParam();
  onInit = [](HWND d) { SetDlgItemText(d, menu::IdName, "Games"); };
  int framed = 0, framedCount = 0;
  user.ThenPressKeys(c.keys);
  user.ThenInDialog([&](HWND d) {
    framed = GetDlgCtrlID(wincore::FramedButton(d));
    for (int id : {menu::IdOk, menu::IdCancel}) {
      // Adds one for each button with the default style. A total of 2 would mean that the old
      // button kept its frame when the new one got it.
      framedCount += (GetWindowLong(GetDlgItem(d, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    }
  });
  user.ThenPressReturn();
  EXPECT_EQ(Run("ADDMENU"), c.answer);
  EXPECT_EQ(framed, c.framed);
  EXPECT_EQ(framedCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DefaultFrame, testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogKeys, ReturnOnADisabledDefaultDoesNothingAndSpacePressesTheFocusedButton) {
  onInit = [](HWND d) { EnableWindow(GetDlgItem(d, menu::IdOk), FALSE); };
  user.ThenPressReturn();
  user.ThenInDialog([this](HWND) { EXPECT_EQ(Count(menu::IdOk, BN_CLICKED), 0); });
  // The focus is still on IdName. Tab passes over the disabled IdOk to IdCancel, and Space presses
  // that, so the dialog ends with IdCancel.
  user.ThenPressKeys({Pressed(Key::Tab), Pressed(Key::Space)});
  EXPECT_EQ(Run("ADDMENU"), menu::IdCancel);
}

// ---- groups, radio buttons and check boxes ----

TEST_F(DialogKeys, ArrowsMoveInsideAGroupAndCheckItsRadioButtons) {
  onInit = [](HWND d) {
    // CheckRadioButton checks the last id given and clears the others in the range from the first
    // to the second, so each group starts with exactly one button checked.
    CheckRadioButton(d, setup::IdMb, setup::IdPercent, setup::IdMb);
    CheckRadioButton(d, setup::IdGreen, setup::IdBlue, setup::IdGreen);
  };
  // Tab does not reach this radio button, so the dialog procedure has to place the focus on it.
  focusFirst = setup::IdMb;
  std::vector<int> focus;
  user.ThenInDialog([&](HWND d) {
    Press(d, Pressed(Key::Down));
    focus.push_back(Focused());
    EXPECT_EQ(IsDlgButtonChecked(d, setup::IdPercent), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, setup::IdMb), 0u);
    Press(d, Pressed(Key::Down));  // the edit is in the same group; statics are passed over
    focus.push_back(Focused());
    Press(d, Pressed(Key::Down));  // the edit takes the arrows itself
    focus.push_back(Focused());
    // The next group: its two radio buttons and the check box, round its ends.
    SetFocus(GetDlgItem(d, setup::IdBlue));
    // Starting from IdBlue, Up goes to IdGreen, Space clicks it where it is, and the three Downs
    // go to IdBlue, IdSort and round the end to IdGreen. Arriving on a radio button by arrow
    // checks it; arriving on the check box only moves the focus, so IdSort stays unchecked.
    for (Key key : {Key::Up, Key::Space, Key::Down, Key::Down, Key::Down}) {
      Press(d, Pressed(key));
      focus.push_back(Focused());
    }
    EXPECT_EQ(IsDlgButtonChecked(d, setup::IdGreen), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, setup::IdBlue), 0u);
    EXPECT_EQ(IsDlgButtonChecked(d, setup::IdSort), 0u);
  });
  // Space toggles the check box, on and off again. These two presses are the two clicks counted
  // for IdSort below.
  user.ThenInDialog([&](HWND d) {
    SetFocus(GetDlgItem(d, setup::IdSort));
    Press(d, Pressed(Key::Space));
    EXPECT_EQ(IsDlgButtonChecked(d, setup::IdSort), 1u);
    Press(d, Pressed(Key::Space));
    EXPECT_EQ(IsDlgButtonChecked(d, setup::IdSort), 0u);
  });
  user.ThenPressEscape();
  Run("SETUP_KV");
  // The first three entries come from the first group, where the last Down stays in the edit. The
  // other five are the keys of the loop in the second group.
  EXPECT_EQ(focus,
            (std::vector<int>{setup::IdPercent, setup::IdWarning, setup::IdWarning, setup::IdGreen,
                              setup::IdGreen, setup::IdBlue, setup::IdSort, setup::IdGreen}));
  EXPECT_EQ(Count(setup::IdPercent, BN_CLICKED), 1);
  EXPECT_EQ(Count(setup::IdGreen, BN_CLICKED), 3);  // two arrows and the space
  // The single click comes from the Down that arrives from IdGreen; the SetFocus that put the
  // focus on IdBlue earlier clicks nothing.
  EXPECT_EQ(Count(setup::IdBlue, BN_CLICKED), 1);
  EXPECT_EQ(Count(setup::IdSort, BN_CLICKED), 2);
}

// ---- what the dialog manager does with a key ----

DialogKey Held(DialogKey key, bool ctrl, bool alt) {
  // Works on a copy and sets both flags, so a shift already in the key stays: Ctrl+Shift+Tab is
  // built from a shifted Tab.
  key.ctrl = ctrl;
  key.alt = alt;
  return key;
}

// The result tells three outcomes apart: ToControl leaves the key to the focused control, Handled
// means the dialog manager acted on it, and Ignored means that nothing used it.
struct KeyUseCase {
  const char* name;
  const char* dialog;
  int focused;  // where the focus is when the key comes
  DialogKey key;
  wincore::KeyUse use;
  int focusAfter;
};

using wincore::KeyUse;

const KeyUseCase KeyUseCases[] = {
    // The edit's own keys are left to it.
    {"LetterInAnEdit", "ADDMENU", menu::IdName, LetterKey('a'), KeyUse::ToControl, menu::IdName},
    {"SpaceInAnEdit", "ADDMENU", menu::IdName, Pressed(Key::Space), KeyUse::ToControl,
     menu::IdName},
    {"LeftInAnEdit", "ADDMENU", menu::IdName, Pressed(Key::Left), KeyUse::ToControl, menu::IdName},
    {"HomeInAnEdit", "ADDMENU", menu::IdName, Pressed(Key::Home), KeyUse::ToControl, menu::IdName},
    {"EndInAnEdit", "ADDMENU", menu::IdName, Pressed(Key::End), KeyUse::ToControl, menu::IdName},
    {"TabFromAnEdit", "ADDMENU", menu::IdName, Pressed(Key::Tab), KeyUse::Handled, menu::IdOk},
    // Ctrl+Tab and Alt+Tab are the desktop's: the focus stays.
    {"CtrlTabInAnEdit", "ADDMENU", menu::IdName, Held(Pressed(Key::Tab), true, false),
     KeyUse::Ignored, menu::IdName},
    {"AltTabOnAButton", "ADDMENU", menu::IdOk, Held(Pressed(Key::Tab), false, true),
     KeyUse::Ignored, menu::IdOk},
    {"CtrlShiftTabOnAButton", "ADDMENU", menu::IdOk, Held(Pressed(Key::Tab, true), true, false),
     KeyUse::Ignored, menu::IdOk},
    {"CtrlTabInAnOpenedList", "DELMENU", menu::IdList, Held(Pressed(Key::Tab), true, false),
     KeyUse::Ignored, menu::IdList},
    // Keys no control wants.
    {"LetterNoButtonCarries", "ADDMENU", menu::IdOk, LetterKey('a'), KeyUse::Ignored, menu::IdOk},
    {"AltLetterNoControlCarries", "ADDMENU", menu::IdName, AltLetter('q'), KeyUse::Ignored,
     menu::IdName},
    {"F4OnAButton", "ADDMENU", menu::IdOk, Pressed(Key::F4), KeyUse::Ignored, menu::IdOk},
    {"SpaceInAList", "DELMENU", menu::IdList, Pressed(Key::Space), KeyUse::Ignored, menu::IdList},
    // Keys it uses.
    {"SpaceOnAButton", "ADDMENU", menu::IdCancel, Pressed(Key::Space), KeyUse::Handled,
     menu::IdCancel},
    {"DownInAList", "DELMENU", menu::IdList, Pressed(Key::Down), KeyUse::Handled, menu::IdList},
};

class KeyUses : public DialogKeys, public testing::WithParamInterface<KeyUseCase> {};

TEST_P(KeyUses, SayWhetherTheKeyWasUsed) {
  const KeyUseCase& c = GetParam();
  KeyUse use = KeyUse::Handled;
  int focusAfter = 0;
  bool stillDropped = false;
  user.ThenInDialog([&](HWND d) {
    SetFocus(GetDlgItem(d, c.focused));
    // The case's name steers the test: "Opened" in it makes the list drop before the key comes.
    // Renaming such a case skips both this step and the check at the end without a failure, so
    // keep the word.
    bool dropped = std::string(c.name).find("Opened") != std::string::npos;
    if (dropped) Press(d, Pressed(Key::F4));
    use = wincore::UserPressesKey(d, c.key);
    focusAfter = Focused();
    stillDropped = dropped && wincore::FindWindowRecord(GetFocus())->control.dropped;
    // An open list takes Escape for itself. It is closed here so that the scripted Escape that
    // follows ends the dialog.
    if (stillDropped) Press(d, Pressed(Key::Escape));
  });
  user.ThenPressEscape();
  Run(c.dialog);
  EXPECT_EQ(use, c.use);
  EXPECT_EQ(focusAfter, c.focusAfter);
  if (std::string(c.name).find("Opened") != std::string::npos) {
    EXPECT_TRUE(stillDropped);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyUses, testing::ValuesIn(KeyUseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drop-down lists and list boxes ----

struct ListKeyCase {
  // Shared by the drop-down and the list box tests. The changes are the notifications seen, which
  // can be fewer than the moves made.
  const char* name;
  std::vector<DialogKey> keys;
  int selection;
  int changes;  // CBN_SELCHANGE or LBN_SELCHANGE
};

// The entries are Tools, Games, Graphics, Gadgets, Work, with Tools (0) selected. While the list
// is closed, each move notifies; while it is open, moves notify nothing until it closes. In
// OpenMoveAndTake the first Down goes to 1 and notifies, Alt+Down opens, two Downs reach 3 and
// Return takes it: two changes in all. Escape goes back to the old entry and notifies nothing.
const ListKeyCase ComboKeyCases[] = {
    {"Down", {Pressed(Key::Down)}, 1, 1},
    {"DownTwiceRight", {Pressed(Key::Down), Pressed(Key::Down), Pressed(Key::Right)}, 3, 3},
    {"DownAtTheEnd", {Pressed(Key::End), Pressed(Key::Down)}, 4, 1},
    {"UpAtTheTop", {Pressed(Key::Up), Pressed(Key::Left)}, 0, 0},
    {"End", {Pressed(Key::End)}, 4, 1},
    {"HomeAfterEnd", {Pressed(Key::End), Pressed(Key::Home)}, 0, 2},
    {"PageDown", {Pressed(Key::PageDown)}, 4, 1},
    {"Letter", {LetterKey('g')}, 1, 1},
    {"LetterAgainGoesToTheNext", {LetterKey('g'), LetterKey('G')}, 2, 2},
    {"LetterRoundTheEnd", {Pressed(Key::End), LetterKey('t')}, 0, 2},
    {"LetterWithoutEntry", {LetterKey('q')}, 0, 0},
    {"OpenMoveAndTake",
     {Pressed(Key::Down, false), DialogKey{Key::Down, 0, false, true}, Pressed(Key::Down),
      Pressed(Key::Down), Pressed(Key::Return)},
     3,
     2},
    {"OpenMoveAndEscape",
     {DialogKey{Key::Down, 0, false, true}, Pressed(Key::Down), Pressed(Key::Escape)},
     0,
     0},
    {"F4OpensAndCloses", {Pressed(Key::F4), Pressed(Key::End), Pressed(Key::F4)}, 4, 1},
    {"AltUpCloses",
     {Pressed(Key::F4), Pressed(Key::Down), DialogKey{Key::Up, 0, false, true}},
     1,
     1},
};

class ComboKeys : public DialogKeys, public testing::WithParamInterface<ListKeyCase> {};

TEST_P(ComboKeys, MoveTheSelectionWithoutOpening) {
  const ListKeyCase& c = GetParam();
  onInit = [](HWND d) {
    Fill(d, menu::IdList, CB_INSERTSTRING, {"Tools", "Games", "Graphics", "Gadgets", "Work"});
    // Setting the selection by message sends no CBN_SELCHANGE, so the count starts at zero and
    // contains just what the keys caused.
    SendDlgItemMessage(d, menu::IdList, CB_SETCURSEL, 0, 0);
  };
  focusFirst = menu::IdList;
  // The start values are ones no case expects: -2 is neither an index nor the -1 for no selection,
  // and open must turn out false. A check step that never ran therefore fails the test.
  int selection = -2;
  bool open = true;
  user.ThenPressKeys(c.keys);
  user.ThenInDialog([&](HWND d) {
    selection = Selected(d, menu::IdList, CB_GETCURSEL);
    open = wincore::FindWindowRecord(GetDlgItem(d, menu::IdList))->control.dropped;
  });
  user.ThenPressEscape();
  EXPECT_EQ(Run("DELMENU"), IDCANCEL);
  EXPECT_EQ(selection, c.selection);
  EXPECT_EQ(Count(menu::IdList, CBN_SELCHANGE), c.changes);
  EXPECT_FALSE(open);
  // Neither Return nor Escape on the opened list reached the dialog.
  EXPECT_EQ(Count(menu::IdOk, BN_CLICKED), 0);
  // In OpenMoveAndEscape two Escapes are pressed, but the first merely closes the list, so the
  // dialog still gets one cancel.
  EXPECT_EQ(Count(IDCANCEL, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ComboKeys, testing::ValuesIn(ComboKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is selected at the start, so the first Down selects entry 0 instead of moving to 1. The
// entries are added in alphabetical order, so their indices are the same whether or not the list
// sorts.
const ListKeyCase ListKeyCases[] = {
    {"DownSelectsTheFirst", {Pressed(Key::Down)}, 0, 1},
    {"DownDown", {Pressed(Key::Down), Pressed(Key::Down)}, 1, 2},
    {"End", {Pressed(Key::End)}, 2, 1},
    {"Letter", {LetterKey('w')}, 2, 1},
};

class ListKeys : public DialogKeys, public testing::WithParamInterface<ListKeyCase> {};

TEST_P(ListKeys, MoveTheSelectionAndNotify) {
  const ListKeyCase& c = GetParam();
  onInit = [](HWND d) {
    Fill(d, startup::IdList, LB_ADDSTRING, {"CALC.EXE", "NOTEPAD.EXE", "WRITE.EXE"});
  };
  // The list is not among SETSTARTUP's tab stops, so the focus has to be placed on it directly.
  focusFirst = startup::IdList;
  int selection = -2;
  user.ThenPressKeys(c.keys);
  user.ThenInDialog([&](HWND d) { selection = Selected(d, startup::IdList, LB_GETCURSEL); });
  user.ThenPressEscape();
  Run("SETSTARTUP");
  EXPECT_EQ(selection, c.selection);
  EXPECT_EQ(Count(startup::IdList, LBN_SELCHANGE), c.changes);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListKeys, testing::ValuesIn(ListKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogKeys, AClickOnAListEntryGivesTheListTheFocusAndTheEntry) {
  onInit = [](HWND d) { Fill(d, startup::IdList, LB_ADDSTRING, {"CALC.EXE", "WRITE.EXE"}); };
  user.ThenInDialog([](HWND d) { wincore::UserClicksEntry(GetDlgItem(d, startup::IdList), 1); });
  user.ThenInDialog([](HWND d) {
    EXPECT_EQ(Focused(), startup::IdList);
    EXPECT_EQ(Selected(d, startup::IdList, LB_GETCURSEL), 1);
  });
  user.ThenPressEscape();
  Run("SETSTARTUP");
  // The dialog opens with the focus on IdCommand, so this one LBN_SETFOCUS is the click's doing.
  EXPECT_EQ(Count(startup::IdList, LBN_SETFOCUS), 1);
  EXPECT_EQ(Count(startup::IdList, LBN_SELCHANGE), 1);
}

// ---- message boxes ----

TEST_F(DialogKeys, ABoxOfADialogGivesTheFocusBackWhenItEnds) {
  int during = 0, after = 0;
  // Two Tabs put the focus on IdCancel, which is not where the dialog starts. Getting it back
  // after the box is then a real return and not a fresh first focus.
  user.ThenPressKeys({Pressed(Key::Tab), Pressed(Key::Tab)});
  user.ThenInDialog([&](HWND d) {
    // The answer has to be set before MessageBox is called, because that call returns only after
    // the box has been answered.
    user.AnswerNextMessageBoxBy([&](HWND box) {
      during = GetDlgCtrlID(GetFocus());
      wincore::UserPressesKey(box, Pressed(Key::Return));
    });
    MessageBox(d, "10 Startup commands maximum!", "Kelvanto!", MB_OK);
    after = Focused();
  });
  // Return must press IdCancel here, which shows that the dialog's keys follow the restored focus
  // as well.
  user.ThenPressReturn();
  EXPECT_EQ(Run("ADDMENU"), menu::IdCancel);
  EXPECT_EQ(during, IDOK);
  EXPECT_EQ(after, menu::IdCancel);
}

struct BoxCase {
  const char* name;
  UINT style;
  std::vector<int> buttons;
  int escape;  // what Escape answers; 0: the box stays
};

// Escape answers IDCANCEL where there is a Cancel button and IDOK where OK is the only one. The
// boxes with neither, YesNo and AbortRetryIgnore, do not react to it. The buttons stand in tab
// order.
const BoxCase BoxCases[] = {
    {"Ok", MB_OK, {IDOK}, IDOK},
    {"OkCancel", MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
    {"YesNo", MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, 0},
    {"YesNoCancel", MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
    {"RetryCancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
    {"AbortRetryIgnore", MB_ABORTRETRYIGNORE | MB_ICONHAND, {IDABORT, IDRETRY, IDIGNORE}, 0},
};

class BoxKeys : public DialogKeys, public testing::WithParamInterface<BoxCase> {
 protected:
  // The "&D" in the text is needed by the mnemonic test, which checks that Alt+D does not press
  // anything.
  int Box() { return MessageBox(0, "Delete item <R&D item>?", "Kelvanto!", GetParam().style); }
};

TEST_P(BoxKeys, ReturnAnswersTheFirstButton) {
  user.AnswerNextMessageBoxWithKeys({Pressed(Key::Return)});
  EXPECT_EQ(Box(), GetParam().buttons.front());
  EXPECT_EQ(wincore::FirstButtonOf(GetParam().style), GetParam().buttons.front());
}

TEST_P(BoxKeys, TabToEachButtonAndReturnAnswersIt) {
  const BoxCase& c = GetParam();
  for (std::size_t k = 0; k < c.buttons.size(); ++k) {
    // Every round opens a new box and presses Tab k times before Return. For YesNoCancel, k = 2
    // gives Tab, Tab, Return and the answer IDCANCEL.
    std::vector<DialogKey> keys(k, Pressed(Key::Tab));
    keys.push_back(Pressed(Key::Return));
    user.AnswerNextMessageBoxWithKeys(keys);
    EXPECT_EQ(Box(), c.buttons[k]) << k << " tabs";
  }
  // Shift+Tab from the first goes round to the last.
  user.AnswerNextMessageBoxWithKeys({Pressed(Key::Tab, true), Pressed(Key::Return)});
  EXPECT_EQ(Box(), c.buttons.back());
}

TEST_P(BoxKeys, EscapeAndTheCloseBoxAnswerOnlyWhereTheBoxAllows) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(wincore::CloseAnswerOf(c.style), c.escape);
  user.AnswerNextMessageBoxWithKeys({Pressed(Key::Escape)});
  int answer = Box();
  if (c.escape != 0) {
    EXPECT_EQ(answer, c.escape);
    user.AnswerNextMessageBoxBy(wincore::UserClosesDialog);
    EXPECT_EQ(Box(), c.escape);
  } else {
    // Left waiting after Escape: the box ends with its first button and the test is told.
    EXPECT_EQ(answer, c.buttons.front());
    EXPECT_EQ(user.dialogsLeftWaiting, std::vector<std::string>{"Kelvanto!"});
    // Cleared because the box left waiting was expected here and TearDown fails on a list that is
    // not empty.
    user.dialogsLeftWaiting.clear();
  }
}

TEST_P(BoxKeys, MnemonicsOfTheButtonsAnswerAndTheTextHasNone) {
  const BoxCase& c = GetParam();
  // The text's "&D" is no mnemonic: it stays as written and presses nothing.
  user.AnswerNextMessageBoxWithKeys({AltLetter('d'), Pressed(Key::Return)});
  EXPECT_EQ(Box(), c.buttons.front());
  // Holds for the two styles with Yes and No. The size is checked first because the MB_OK case has
  // no second button to look at.
  if (c.buttons.size() > 1 && c.buttons[1] == IDNO) {
    user.AnswerNextMessageBoxWithKeys({AltLetter('n')});
    EXPECT_EQ(Box(), IDNO);
    // The letter works without Alt because the focus is on a button. In an edit the same key would
    // be left to the control as text.
    user.AnswerNextMessageBoxWithKeys({LetterKey('y')});
    EXPECT_EQ(Box(), IDYES);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, BoxKeys, testing::ValuesIn(BoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogKeys, BoxShowsItsTextAsWrittenAndFocusesItsFirstButton) {
  std::vector<std::string> texts;
  int focused = 0;
  user.AnswerNextMessageBoxBy([&](HWND box) {
    for (HWND child : wincore::ChildrenOf(box)) {
      const wincore::WindowRecord* r = wincore::FindWindowRecord(child);
      // An icon is a STATIC too, told apart by its iconMark, and is left out so that only the text
      // is collected.
      if (r->className == "STATIC" && r->control.iconMark == 0) {
        texts.push_back(r->text);
        EXPECT_TRUE(r->control.noPrefix);
      }
    }
    focused = GetDlgCtrlID(GetFocus());
    wincore::UserPressesKey(box, Pressed(Key::Return));
  });
  EXPECT_EQ(MessageBox(0, "R&D", "Kelvanto!", MB_OKCANCEL), IDOK);
  EXPECT_EQ(texts, std::vector<std::string>{"R&D"});
  EXPECT_EQ(focused, IDOK);
  // An assertion that stops the test, since the next line reads the first element.
  ASSERT_EQ(user.messageBoxes.size(), 1u);
  EXPECT_EQ(user.messageBoxes[0].text, "R&D");
}

// A long path has no blank to break at: it is cut where the line is full, and the box grows in
// height instead of running off the screen.
TEST_F(DialogKeys, LongTextsWrapInsideTheScreen) {
  const std::string path = "C:\\" + std::string(300, 'P') + "\\TOOL.EXE";
  const std::string text = "Place <" + path + "> into menu <Tools> as <Tool>";
  RECT box{};
  std::string shown;
  user.AnswerNextMessageBoxBy([&](HWND b) {
    GetWindowRect(b, &box);
    for (HWND child : wincore::ChildrenOf(b)) {
      const wincore::WindowRecord* r = wincore::FindWindowRecord(child);
      // MB_OKCANCEL brings no icon, so the only STATIC is the text, here already broken into
      // lines.
      if (r->className == "STATIC") shown = r->text;
    }
    wincore::UserPressesKey(b, Pressed(Key::Escape));
  });
  EXPECT_EQ(MessageBox(0, text.c_str(), "Kelvanto!", MB_OKCANCEL), IDCANCEL);
  EXPECT_LE(box.right - box.left, user.screenWidth - user.textHeight);
  EXPECT_GE(box.left, 0);
  int lines = 0;
  std::size_t at = 0;
  // Counts line feeds, so the last line, which has none after it, is not in the count; the height
  // check below adds it with lines + 1. The text is plain ASCII, so bytes times charWidth is the
  // width of a line.
  for (std::size_t feed; (feed = shown.find('\n', at)) != std::string::npos; at = feed + 1) {
    EXPECT_LE(int(feed - at) * user.charWidth, user.screenWidth / 2);
    ++lines;
  }
  EXPECT_GE(lines, 6);
  EXPECT_GE(box.bottom - box.top, (lines + 1) * user.textHeight);
}

struct WrapCase {
  const char* name;
  std::string text;
  // In the units of the measuring function passed to WrapText, which is bytes in this test.
  int width;
  std::vector<std::string> lines;
};

// A line may fill the width exactly: "aaa bbb" is 7 wide at width 7, and the blank at the break is
// dropped. "cdefghij" is longer than 4 and is cut into two full lines. In Utf8NotCut each letter
// takes two bytes, so a width of 3 holds one of them; a cut at byte 3 would split the second.
const WrapCase WrapCases[] = {
    {"Fits", "End Windows session?", 40, {"End Windows session?"}},
    {"AtBlanks", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
    {"LongWord", "ab cdefghij", 4, {"ab", "cdef", "ghij"}},
    {"LineFeedsKept", "one\ntwo three", 5, {"one", "two", "three"}},
    {"Utf8NotCut", "\xc3\xa4\xc3\xa4\xc3\xa4", 3, {"\xc3\xa4", "\xc3\xa4", "\xc3\xa4"}},
};

// Needs neither a dialog nor the scripted user, so it does not build on DialogKeys.
class Wrap : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksIntoLinesNoWiderThanGiven) {
  const WrapCase& c = GetParam();
  // One unit per byte makes the expected breaks countable by hand and independent of any font.
  auto bytes = [](const std::string& s) { return int(s.size()); };
  EXPECT_EQ(wincore::WrapText(c.text, c.width, bytes), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, Wrap, testing::ValuesIn(WrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
