// Where the dialog manager lets the focus go: one test of what can take it, for clicks, Tab,
// arrows and mnemonics alike, and where it goes when the focused control is disabled or hidden.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/dialogs.h"
#include "platform/window/core.h"
#include "platform/window/scripted_user.h"
#include "resources/resource_ids.h"
#include "tests/window/recorded_commands.h"

namespace {

using wincore::Key;
using wincore::Pressed;

BOOL QuietDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    if (onInit) onInit(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    RecordCommand(wParam, lParam);
    if (wParam == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

class DialogFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    wincore::ResetCore();
    ClearRecordedCommands();
  }
  void TearDown() override {
    EXPECT_TRUE(user.dialogsLeftWaiting.empty());
    wincore::ResetCore();
  }
  // Runs the dialog with the check in it, then leaves it by Escape.
  void InDialog(const char* name, std::function<void(HWND)> check) {
    user.ThenInDialog(std::move(check));
    user.ThenPressEscape();
    DialogBox(0, name, 0, QuietDialogProc);
  }
  static int Focused() { return GetDlgCtrlID(GetFocus()); }

  wincore::ScriptedUser user;
};

std::string ClassOf(HWND control) {
  const wincore::WindowRecord* r = wincore::FindWindowRecord(control);
  std::string name = r != nullptr ? r->className : "";
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool IsLabel(HWND control) {
  return ClassOf(control) == "STATIC" ||
         (ClassOf(control) == "BUTTON" &&
          (GetWindowLong(control, GWL_STYLE) & 0x0F) == BS_GROUPBOX);
}

// ---- one test of what can take the focus ----

// Every control of each template, one of them disabled and one hidden: a click gives the focus
// exactly to what Tab, arrows or a mnemonic could give it to, never to a label.
class FocusTakers : public DialogFocus, public testing::WithParamInterface<const char*> {};

TEST_P(FocusTakers, AClickFocusesOnlyEnabledVisibleControlsThatAreNotLabels) {
  InDialog(GetParam(), [](HWND d) {
    std::vector<HWND> children = wincore::ChildrenOf(d);
    ASSERT_GE(children.size(), 3u);
    // The last non-label is disabled, the one before it hidden.
    std::vector<HWND> takers;
    for (HWND child : children) {
      if (!IsLabel(child)) takers.push_back(child);
    }
    ASSERT_GE(takers.size(), 2u);
    HWND disabled = takers.back(), hidden = takers[takers.size() - 2];
    EnableWindow(disabled, FALSE);
    ShowWindow(hidden, SW_HIDE);
    for (HWND child : children) {
      SetFocus(0);
      wincore::UserFocuses(child);
      bool takes = !IsLabel(child) && child != disabled && child != hidden;
      EXPECT_EQ(GetFocus() == child, takes) << ClassOf(child) << " " << GetDlgCtrlID(child);
      // Tab from there never lands on what a click could not focus.
      if (GetFocus() == child) {
        wincore::UserPressesKey(d, Pressed(Key::Tab));
        HWND next = GetFocus();
        EXPECT_FALSE(IsLabel(next) || next == disabled || next == hidden) << GetDlgCtrlID(next);
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Templates, FocusTakers,
                         testing::Values("ADDITEM1", "ADDMENU", "DELMENU", "RENMENU", "SETSTARTUP",
                                         "SETUP_KV"));

// ---- the focus moves on when its control can no longer hold it ----

enum class Loss { Disabled, Hidden };

struct LossCase {
  const char* name;
  const char* dialog;
  int focused;  // the control holding the focus
  int lost;     // the control disabled or hidden
  Loss how;
  int after;  // the focus afterwards; 0 for none
};

using namespace startup_ids;

const LossCase LossCases[] = {
    // "<- Delete" disables itself after the last line: the next tab stop takes the focus.
    {"DisabledGoesToTheNextTabStop", "SETSTARTUP", IdDelete, IdDelete, Loss::Disabled, IdSave},
    {"HiddenGoesToTheNextTabStop", "SETSTARTUP", IdDelete, IdDelete, Loss::Hidden, IdSave},
    {"TheLastTabStopWrapsToTheFirst", "SETSTARTUP", IdBrowse, IdBrowse, Loss::Disabled, IdCommand},
    // The list is no tab stop itself; the tab stop after it in child order takes the focus.
    {"FromAControlWithoutATabStop", "SETSTARTUP", IdList, IdList, Loss::Disabled, IdDelete},
    {"AnotherControlLeavesTheFocus", "SETSTARTUP", IdCommand, IdSave, Loss::Disabled, IdCommand},
    {"NothingLeftToTakeIt", "ABOUT_KV", about_ids::IdOk, about_ids::IdOk, Loss::Disabled, 0},
};

class FocusLoss : public DialogFocus, public testing::WithParamInterface<LossCase> {};

TEST_P(FocusLoss, MovesToTheNextControlThatTakesIt) {
  const LossCase& c = GetParam();
  InDialog(c.dialog, [&](HWND d) {
    SetFocus(GetDlgItem(d, c.focused));
    ASSERT_EQ(Focused(), c.focused);
    HWND lost = GetDlgItem(d, c.lost);
    if (c.how == Loss::Disabled) {
      EnableWindow(lost, FALSE);
    } else {
      ShowWindow(lost, SW_HIDE);
    }
    EXPECT_EQ(Focused(), c.after);
    // The default frame follows: a push button that got the focus wears it, and only one does.
    HWND framed = wincore::FramedButton(d);
    if (ClassOf(GetFocus()) == "BUTTON") {
      EXPECT_EQ(framed, GetFocus());
    }
    for (HWND child : wincore::ChildrenOf(d)) {
      bool wears = ClassOf(child) == "BUTTON" &&
                   (GetWindowLong(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
      EXPECT_EQ(wears, child == framed) << GetDlgCtrlID(child);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusLoss, testing::ValuesIn(LossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a click: the focus first, then the click ----

struct ClickCase {
  const char* name;
  const char* dialog;
  int clicked;
  int framed;  // the button wearing the default frame afterwards
};

const ClickCase ClickCases[] = {
    {"CancelTakesTheFrame", "ADDMENU", menu_ids::IdCancel, menu_ids::IdCancel},
    {"BrowseTakesItFromAdd", "SETSTARTUP", IdBrowse, IdBrowse},
    // A radio button takes the focus; the frame goes back to the default button.
    {"ARadioButtonLeavesItWithTheDefault", "SETSTARTUP", IdNormal, IdAdd},
    {"ACheckBoxLeavesItWithTheDefault", "SETUP_KV", setup_ids::IdSort, setup_ids::IdOk},
};

class Click : public DialogFocus, public testing::WithParamInterface<ClickCase> {};

TEST_P(Click, GivesTheFocusAndTheDefaultFrameBeforeItClicks) {
  const ClickCase& c = GetParam();
  InDialog(c.dialog, [&](HWND d) {
    HWND first = GetFocus();
    ClearRecordedCommands();
    wincore::UserClicks(GetDlgItem(d, c.clicked));
    EXPECT_EQ(Focused(), c.clicked);
    EXPECT_EQ(GetDlgCtrlID(wincore::FramedButton(d)), c.framed);
    ASSERT_FALSE(notifications.empty());
    EXPECT_EQ(notifications.back(), (Notification{c.clicked, BN_CLICKED}));
    // The field that had the focus heard it go before the click came.
    if (ClassOf(first) == "EDIT") {
      EXPECT_EQ(notifications.front(), (Notification{GetDlgCtrlID(first), EN_KILLFOCUS}));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, Click, testing::ValuesIn(ClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- an edit's caret and selection are the core's ----

struct Caret {
  int anchor, caret;
  bool operator==(const Caret&) const = default;
};
void PrintTo(const Caret& c, std::ostream* out) {
  *out << "{" << c.anchor << ", " << c.caret << "}";
}

Caret CaretOf(HWND edit) {
  const wincore::WindowRecord* r = wincore::FindWindowRecord(edit);
  return {r->control.selectedFrom, r->control.selectedTo};
}

struct CaretCase {
  const char* name;
  std::string held;                    // the field's text before
  std::function<void(HWND edit)> act;  // what the user or the program does
  std::string text;                    // the field's text after
  Caret after;
};

const CaretCase CaretCases[] = {
    // A text the program sets shows from its start, even after Tab selected the old one.
    {"SetTextPutsTheCaretAtTheStart",
     "Games",
     [](HWND e) { SetWindowText(e, "C:\\A\\VERY\\LONG\\PATH\\TOOL.EXE"); },
     "C:\\A\\VERY\\LONG\\PATH\\TOOL.EXE",
     {0, 0}},
    {"TypingPutsItAfterTheTyped",
     "Gaes",
     [](HWND e) { wincore::UserEditsText(e, "Games", 3); },
     "Games",
     {3, 3}},
    // A paste in the middle cut at the limit (6): the caret after what was kept of it.
    {"ARefusedInsertionInTheMiddle",
     "ABEF",
     [](HWND e) { wincore::UserEditsText(e, "ABXYZEF", 5); },
     "ABXYEF",
     {4, 4}},
    {"ARefusedInsertionWholly",
     "ABCDEF",
     [](HWND e) { wincore::UserEditsText(e, "ABCQDEF", 4); },
     "ABCDEF",
     {3, 3}},
    {"TheUserSelects", "Games", [](HWND e) { wincore::UserSelectsText(e, 4, 1); }, "Games", {4, 1}},
    // Never past the text, never inside a character.
    {"ASelectionKeptInsideTheText",
     "Caf\xC3\xA9",
     [](HWND e) { wincore::UserSelectsText(e, 4, 99); },
     "Caf\xC3\xA9",
     {3, 5}},
};

class EditCaret : public DialogFocus, public testing::WithParamInterface<CaretCase> {};

TEST_P(EditCaret, IsWhereTheCoreSays) {
  const CaretCase& c = GetParam();
  InDialog("ADDMENU", [&](HWND d) {
    HWND edit = GetDlgItem(d, menu_ids::IdName);
    SendMessage(edit, EM_LIMITTEXT, 6, 0);
    SetWindowText(edit, c.held.c_str());
    // Tab away and back: the field's text is selected whole.
    wincore::UserPressesKey(d, Pressed(Key::Tab, true));
    wincore::UserPressesKey(d, Pressed(Key::Tab, true));
    wincore::UserPressesKey(d, Pressed(Key::Tab, true));
    ASSERT_EQ(GetFocus(), edit);
    EXPECT_EQ(CaretOf(edit), (Caret{0, int(c.held.size())}));
    c.act(edit);
    char text[64];
    GetWindowText(edit, text, sizeof text);
    EXPECT_EQ(std::string(text), c.text);
    EXPECT_EQ(CaretOf(edit), c.after);
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, EditCaret, testing::ValuesIn(CaretCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
