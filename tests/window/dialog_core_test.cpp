// Dialogs and controls of the window core, on the program's own templates: the modal loop and
// its ends, notifications per way of changing a control, sorted and unsorted lists, radio groups,
// the width stop of a field without scrolling, and the keys of the dialog manager.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/dialogs.h"
#include "platform/window/core.h"
#include "platform/window/scripted_user.h"
#include "resources/resource_ids.h"
#include "tests/window/recorded_commands.h"

namespace {

int endOnCommand = -1;  // a command id that ends the dialog with that id as its result
int timesShown = 0;

// The procedure of the dialogs in these tests. It runs the `onInit` hook, counts how often the
// dialog is shown, records the commands and ends the dialog on IDCANCEL or on the command a test
// chose.
BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    if (onInit) onInit(dialog);
    return TRUE;
  }
  // A zero wParam means the window is being hidden, which is not counted. The message then falls
  // through to FALSE, so the default handling still takes place.
  if (message == WM_SHOWWINDOW && wParam != 0) ++timesShown;
  if (message == WM_COMMAND) {
    RecordCommand(wParam, lParam);
    // The command is recorded before this, so the one that ends the dialog is among the
    // notifications too. IDCANCEL ends it whatever `endOnCommand` holds, which is what lets a
    // script close with Escape.
    if (int(wParam) == endOnCommand || wParam == IDCANCEL) EndDialog(dialog, int(wParam));
    return TRUE;
  }
  return FALSE;
}

// Steps are queued on `user` first; Run then opens the dialog and returns once the steps have
// ended it. What was recorded can be read afterwards.
class DialogCore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The core, the recorder and the two variables above outlive a test, so each is put back
    // before the next one starts.
    wincore::ResetCore();
    ClearRecordedCommands();
    endOnCommand = -1;
    timesShown = 0;
  }
  void TearDown() override { wincore::ResetCore(); }

  int Run(const char* name) { return DialogBox(0, name, 0, TestDialogProc); }
  // The recorded notifications of one control with one code, in the order they came. They are kept
  // outside the dialog, so this works both while it is open and after it has closed.
  std::vector<Notification> Of(int id, WORD code) const {
    std::vector<Notification> seen;
    for (const Notification& n : notifications) {
      if (n.id == id && n.code == code) seen.push_back(n);
    }
    return seen;
  }

  wincore::ScriptedUser user;
};

// A template that is not found gives -1, as distinct from a result passed to EndDialog. Ending
// inside WM_INITDIALOG still returns its 7, but no showing is counted.
TEST_F(DialogCore, MissingTemplateFailsAndEndDialogInInitNeverShows) {
  EXPECT_EQ(Run("NO_SUCH_DIALOG"), -1);

  onInit = [](HWND dialog) { EndDialog(dialog, 7); };
  EXPECT_EQ(Run("ADDMENU"), 7);
  EXPECT_EQ(timesShown, 0);
  EXPECT_TRUE(user.dialogsLeftWaiting.empty());
}

TEST_F(DialogCore, ScriptRunningOutEndsTheDialogAsCancelledAndIsRecorded) {
  // No step was queued. The result is 0, not the IDCANCEL that Escape gives, so the two ends can
  // be told apart.
  EXPECT_EQ(Run("ADDMENU"), 0);
  EXPECT_EQ(timesShown, 1);
  EXPECT_EQ(user.dialogsLeftWaiting, std::vector<std::string>{"Kelvanto! -- ADD MENU"});
}

TEST_F(DialogCore, TimersAndPostedMessagesFlowWhileTheDialogIsOpen) {
  // Static, because a lambda without captures is needed for the window procedure pointer. They
  // keep their values between runs, hence the reset below.
  static int ticks = 0;
  static int posted = 0;
  ticks = posted = 0;
  WNDCLASS cls{};
  cls.lpfnWndProc = [](HWND w, UINT m, WPARAM p, LPARAM l) -> LRESULT {
    if (m == WM_TIMER) ++ticks;
    if (m == WM_USER + 1) ++posted;
    return DefWindowProc(w, m, p, l);
  };
  cls.lpszClassName = "Ticker";
  RegisterClass(&cls);
  HWND ticker = CreateWindow("Ticker", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  SetTimer(ticker, 1, 1, nullptr);
  // Pauses in the dialog long enough for the timer to come due; no tick is posted by the test.
  user.Then([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
  user.Then([ticker] { PostMessage(ticker, WM_USER + 1, 0, 0); });
  // An empty step gives the dialog's loop one more turn between the post and the Escape that ends
  // it.
  user.Then([] {});
  user.ThenPressEscape();

  EXPECT_EQ(Run("ADDMENU"), IDCANCEL);
  // The timer may come due more than once during the pauses, so only a lower bound holds; the
  // posted message arrives exactly once.
  EXPECT_GE(ticks, 1);
  EXPECT_EQ(posted, 1);
}

// What each way of changing an edit announces; the OK rule rests on these.
struct EditCase {
  const char* name;
  std::function<void(HWND edit)> change;
  std::string text;
  // How many EN_CHANGE notifications the change must cause.
  int changes;
};

// DialogCore is already a googletest fixture, so the parameter comes from the interface class;
// TestWithParam would bring in a second Test base.
class EditNotifications : public DialogCore, public testing::WithParamInterface<EditCase> {};

// SetWindowText announces a change even for equal text and ignores the width. Typing announces
// only a real change and is refused as a whole: "abcd" at a limit of 3 leaves the field empty, not
// "abc". The field is 74 * 2 = 148 pixels wide before its frame; 17 characters need 136 and fit,
// 18 need 144 and do not.
const EditCase EditCases[] = {
    {"SetSameText", [](HWND e) { SetWindowText(e, ""); }, "", 1},
    {"SetNewText", [](HWND e) { SetWindowText(e, "Games"); }, "Games", 1},
    {"TypedText", [](HWND e) { wincore::UserEditsText(e, "G"); }, "G", 1},
    {"TypedSameText", [](HWND e) { wincore::UserEditsText(e, ""); }, "", 0},
    {"TypedPastLimit",
     [](HWND e) {
       SendMessage(e, EM_LIMITTEXT, 3, 0);
       wincore::UserEditsText(e, "abcd");
     },
     "", 0},
    // 74 dialog units at 2 pixels a unit, less the frame, hold 17 characters of 8 pixels.
    {"TypedPastWidth", [](HWND e) { wincore::UserEditsText(e, std::string(18, 'x')); }, "", 0},
    {"TypedToWidth", [](HWND e) { wincore::UserEditsText(e, std::string(17, 'x')); },
     std::string(17, 'x'), 1},
    {"SetPastWidth", [](HWND e) { SetWindowText(e, std::string(40, 'y').c_str()); },
     std::string(40, 'y'), 1},
};

TEST_P(EditNotifications, CountsAndText) {
  const EditCase& c = GetParam();
  user.ThenInDialog([&](HWND dialog) {
    // Drops what was announced while the dialog was being made, so that the count covers the
    // change alone.
    notifications.clear();
    c.change(GetDlgItem(dialog, menu_ids::IdName));
    char text[64];
    GetDlgItemText(dialog, menu_ids::IdName, text, sizeof text);
    EXPECT_EQ(text, c.text);
  });
  user.ThenPressEscape();
  Run("ADDMENU");
  EXPECT_EQ(int(Of(menu_ids::IdName, EN_CHANGE).size()), c.changes);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditNotifications, testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Serves list boxes and combo boxes alike, since the caller names the two messages. Both report an
// error as -1, which gives an empty result here. An entry must fit the 128 bytes with its NUL.
std::vector<std::string> Entries(HWND dialog, int id, UINT countMessage, UINT textMessage) {
  std::vector<std::string> entries;
  int count = int(SendDlgItemMessage(dialog, id, countMessage, 0, 0));
  for (int k = 0; k < count; ++k) {
    char text[128];
    SendDlgItemMessage(dialog, id, textMessage, WPARAM(k), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

TEST_F(DialogCore, SortedListsFoldCaseAndInsertionKeepsOrder) {
  user.ThenInDialog([](HWND dialog) {
    // Plain byte order would put "Beta" and "Calc" before "alpha".
    for (const char* line : {"write", "Calc", "alpha", "Beta"}) {
      SendDlgItemMessage(dialog, startup_ids::IdList, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(line));
    }
    EXPECT_EQ(Entries(dialog, startup_ids::IdList, LB_GETCOUNT, LB_GETTEXT),
              (std::vector<std::string>{"alpha", "Beta", "Calc", "write"}));
    // Deleting before the selection moves it with its entry; deleting it clears it.
    SendDlgItemMessage(dialog, startup_ids::IdList, LB_SETCURSEL, 2, 0);
    // The answer is the number of entries left. "Calc" was selected at 2 and moves to 1 when entry
    // 0 goes, so deleting entry 1 next removes the selected entry itself.
    EXPECT_EQ(SendDlgItemMessage(dialog, startup_ids::IdList, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(dialog, startup_ids::IdList, LB_GETCURSEL, 0, 0), 1);
    SendDlgItemMessage(dialog, startup_ids::IdList, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, startup_ids::IdList, LB_GETCURSEL, 0, 0), LB_ERR);
  });
  user.ThenPressEscape();
  Run("SETSTARTUP");

  user.ThenInDialog([](HWND dialog) {
    for (const char* title : {"Zeta", "Alpha"}) {
      // Index -1 inserts at the end, and an insertion does not sort even where the list would.
      SendDlgItemMessage(dialog, item_ids::IdMenu, CB_INSERTSTRING, WPARAM(-1),
                         reinterpret_cast<LPARAM>(title));
    }
    SendDlgItemMessage(dialog, item_ids::IdMenu, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("beta"));
    EXPECT_EQ(Entries(dialog, item_ids::IdMenu, CB_GETCOUNT, CB_GETLBTEXT),
              (std::vector<std::string>{"Zeta", "Alpha", "beta"}));
    // There are three entries, so 5 is out of range: the call fails and nothing is selected.
    EXPECT_EQ(SendDlgItemMessage(dialog, item_ids::IdMenu, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dialog, item_ids::IdMenu, CB_GETCURSEL, 0, 0), CB_ERR);
  });
  user.ThenPressEscape();
  Run("ADDITEM1");
}

TEST_F(DialogCore, AutomaticRadioButtonsCheckOneOfTheirGroup) {
  onInit = [](HWND dialog) {
    CheckRadioButton(dialog, item_ids::IdNormal, item_ids::IdMinimized, item_ids::IdNormal);
  };
  user.ThenClick(item_ids::IdMinimized);
  user.ThenInDialog([](HWND dialog) {
    EXPECT_EQ(IsDlgButtonChecked(dialog, item_ids::IdNormal), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, item_ids::IdMaximized), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, item_ids::IdMinimized), 1u);
  });
  user.ThenPressEscape();
  Run("ADDITEM1");
  EXPECT_EQ(Of(1008, BN_CLICKED).size(), 1u);
}

// Return is the default button's command only while that button is enabled; a focused push
// button answers it itself. Escape is IDCANCEL.
TEST_F(DialogCore, ReturnAndEscape) {
  endOnCommand = menu_ids::IdOk;
  // With OK disabled the first Return must do nothing. The next step checks that and enables the
  // button, and the second Return then ends the dialog.
  onInit = [](HWND dialog) { EnableWindow(GetDlgItem(dialog, menu_ids::IdOk), FALSE); };
  user.ThenPressReturn();
  user.ThenInDialog([this](HWND dialog) {
    EXPECT_TRUE(Of(menu_ids::IdOk, BN_CLICKED).empty());
    EnableWindow(GetDlgItem(dialog, menu_ids::IdOk), TRUE);
  });
  user.ThenPressReturn();
  EXPECT_EQ(Run("ADDMENU"), menu_ids::IdOk);

  endOnCommand = menu_ids::IdCancel;
  // `onInit` still stands from the first run, so OK is disabled here too; Return works because the
  // focused Cancel button answers it itself.
  user.ThenFocus(menu_ids::IdCancel);
  user.ThenPressReturn();
  EXPECT_EQ(Run("ADDMENU"), menu_ids::IdCancel);

  user.ThenPressEscape();
  EXPECT_EQ(Run("ADDMENU"), IDCANCEL);
  EXPECT_TRUE(user.dialogsLeftWaiting.empty());
}

TEST_F(DialogCore, DisabledControlsAndOwnersTakeNoInput) {
  WNDCLASS cls{};
  cls.lpfnWndProc = DefWindowProc;
  cls.lpszClassName = "Owner";
  RegisterClass(&cls);
  HWND owner = CreateWindow("Owner", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  // The owner accepts files, so a drop that leaves no message is refused because the owner is
  // disabled, and not for want of this.
  DragAcceptFiles(owner, TRUE);
  user.ThenInDialog([owner](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(owner));
    wincore::DropFiles(owner, {"C:\\A.EXE"}, POINT{1, 1});
    EnableWindow(GetDlgItem(dialog, menu_ids::IdName), FALSE);
    EXPECT_FALSE(wincore::UserEditsText(GetDlgItem(dialog, menu_ids::IdName), "x"));
  });
  user.ThenPressEscape();
  DialogBox(0, "ADDMENU", owner, TestDialogProc);
  // The modal loop gives the owner back its input when it ends. The drop made meanwhile was not
  // kept for later: the owner's queue is empty.
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, owner, 0, 0, PM_REMOVE));
}

}  // namespace
