// The add-, delete- and edit-menu dialogs through the bar's commands, dialog placement, and
// files dropped on the bar.
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/center_dialog.h"
#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "tests/editing/editing_fixture.h"
#include "values/program_values.h"

namespace {

using Bar = std::vector<std::string>;

// Steps for a dialog are queued on user_ before the command or drop that opens it, because the
// message loop plays them while the test waits for it to return.
class MenuDialogTest : public EditingTest {
 protected:
  // The bar takes drops as start-up switches them on.
  void StartDropTarget(const StoreImage& image) {
    Start(image);
    DragAcceptFiles(hMainWnd, TRUE);
  }
  // The command is posted and then handled by the loop, as a choice from the menu would be. The
  // queued steps must end the dialog, and the results can be checked once this returns.
  void Command(UINT id) {
    PostMessage(hMainWnd, WM_COMMAND, WPARAM(id), 0);
    RunMessageLoop();
  }
  // Works on combo boxes only, as it sends CB_ messages. A negative count, the error result, gives
  // an empty list.
  std::vector<std::string> ListOf(HWND dialog, int id) {
    std::vector<std::string> entries;
    int n = int(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
    for (int k = 0; k < n; ++k) {
      // CB_GETLBTEXT takes no buffer size, so this must be longer than any title listed; the
      // longest used in these tests has 48 characters.
      char text[100];
      SendDlgItemMessage(dialog, id, CB_GETLBTEXT, WPARAM(k), reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
};

TEST_F(MenuDialogTest, AddMenuOkFollowsTheNameAndAddsTheTitle) {
  Start(MenusWithItems({{"Tools", {}}}));
  std::vector<bool> okEnabled;
  // Runs later, inside Command, and records the button's state at that moment: on opening, after
  // "G", and after the field is emptied.
  auto noteOk = [&](HWND d) {
    okEnabled.push_back(IsWindowEnabled(GetDlgItem(d, menu_ids::IdOk)) != 0);
  };
  user_.ThenInDialog(noteOk);
  user_.ThenType(menu_ids::IdName, "G");
  user_.ThenInDialog(noteOk);
  user_.ThenType(menu_ids::IdName, "");
  user_.ThenInDialog(noteOk);
  user_.ThenPressReturn();  // refused while OK is disabled
  user_.ThenType(menu_ids::IdName, "Games");
  user_.ThenPressReturn();
  // The refused Return leaves the dialog open, which is why "Games" can still be typed and
  // accepted. Had it been taken, the bar would not end with that title.
  Command(IDM_ADDMENU);

  EXPECT_EQ(okEnabled, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(OnBar(), (Bar{"Tools[]", "Games[]"}));
  ExpectAgreement();
}

TEST_F(MenuDialogTest, ListsOfferTitledMenusInSlotOrder) {
  StoreImage image;
  image.AddMenu(0, "Zeta");
  image.AddMenu(1, "");  // in use without a title: not offered
  image.AddMenu(2, "Alpha");
  Start(image);
  std::vector<std::string> offered;
  std::string chosen;
  // The list is read while the dialog is still open, since its controls are gone once Command
  // returns.
  user_.ThenInDialog([&](HWND d) {
    offered = ListOf(d, menu_ids::IdList);
    // This is a position in the list, not a menu slot. It is kept as text so that a step that
    // never ran leaves an empty string and not a believable 0.
    chosen = std::to_string(SendDlgItemMessage(d, menu_ids::IdList, CB_GETCURSEL, 0, 0));
  });
  user_.ThenPressEscape();
  Command(IDM_DELETEMENU);
  EXPECT_EQ(offered, (std::vector<std::string>{"Zeta", "Alpha"}));
  EXPECT_EQ(chosen, "0");
  EXPECT_EQ(EditMenuName, std::string());  // Cancel hands nothing over
}

TEST_F(MenuDialogTest, DeleteWithNoMenuHandsOverAnEmptyTitle) {
  Start(StoreImage());
  // Return is pressed with nothing in the list to choose.
  user_.ThenPressReturn();
  Command(IDM_DELETEMENU);
  EXPECT_STREQ(EditMenuName, "");
  EXPECT_TRUE(OnBar().empty());
  ExpectAgreement();
}

// A converted store may bring titles longer than the 39 characters a dialog hands over; the
// chosen slot still names the menu, and the second of two equal titles can be chosen.
TEST_F(MenuDialogTest, LongAndEqualTitlesAreChosenBySlot) {
  std::string longTitle(48, 'L');
  StoreImage image;
  image.AddMenu(0, longTitle.c_str());
  image.AddMenu(1, "Same");
  image.AddMenu(2, "Same");
  // The items tell the two equal titles apart: slot 1 stays empty and slot 2 holds "b".
  image.AddItem("a", "A.EXE", 0);
  image.AddItem("b", "B.EXE", 2);
  Start(image);

  user_.ThenSelect(menu_ids::IdList, 0);
  user_.ThenType(menu_ids::IdNewName, "Short");
  user_.ThenPressReturn();
  Command(IDM_EDITMENU);
  EXPECT_EQ(OnBar(), (Bar{"Short[a]", "Same[]", "Same[b]"}));

  // Deleting by title would take the first "Same" and leave "Same[b]"; the expected bar has lost
  // the one with the item.
  user_.ThenSelect(menu_ids::IdList, 2);
  user_.ThenPressReturn();
  Command(IDM_DELETEMENU);
  EXPECT_EQ(OnBar(), (Bar{"Short[a]", "Same[]"}));
  ExpectAgreement();
}

struct PlaceCase {
  int screenW, screenH, dialogW, dialogH, x, y;
};

TEST_F(MenuDialogTest, CenterDialogWorkedExamples) {
  const PlaceCase cases[] = {
      {640, 480, 200, 100, 220, 126},
      {1024, 768, 300, 201, 362, 189},
      // Larger than the screen: the far edge on the screen's, so the buttons there show.
      {640, 480, 643, 100, -3, 126},
      {320, 240, 276, 354, 22, -114},
  };
  WNDCLASS cls{};
  cls.lpfnWndProc = DefWindowProc;
  cls.lpszClassName = "Placed";
  RegisterClass(&cls);
  for (const PlaceCase& c : cases) {
    user_.screenWidth = c.screenW;
    user_.screenHeight = c.screenH;
    HWND d = CreateWindow("Placed", "", WS_POPUP, 5, 5, c.dialogW, c.dialogH, 0, 0, 0, nullptr);
    CenterDialog(d);
    RECT r;
    GetWindowRect(d, &r);
    EXPECT_EQ(r.left, c.x) << c.screenW << "x" << c.screenH << " " << c.dialogW;
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.dialogW);
    DestroyWindow(d);
  }
}

// Drops: "K!" spans x 0..31, "Tools" 32..88, "Games" 88..144 in the test font; boundary pixels
// belong to no title.
struct DropCase {
  const char* name;
  int x;
  std::vector<std::string> files;
  std::string dialog;  // caption of the dialog that opens, "" for none
  std::string menu;    // preselected in the item dialog
  std::string program;
};

class DropTable : public MenuDialogTest, public testing::WithParamInterface<DropCase> {};

// The points sit on both sides of each edge: 31 is still "K!", 32 is nobody's, 33 is "Tools"; 88
// is again nobody's and 89 is "Games".
const DropCase DropCases[] = {
    {"LastPixelOfK", 31, {"C:\\APPS\\A.EXE"}, "Kelvanto! -- SET STARTUP", "", "C:\\APPS\\A.EXE"},
    {"FirstTitleLeftEdge", 32, {"C:\\APPS\\A.EXE"}, "", "", ""},
    {"OnePixelFurther",
     33,
     {"C:\\APPS\\A.EXE"},
     "Kelvanto! -- Add Item",
     "Tools",
     "C:\\APPS\\A.EXE"},
    {"BoundaryBetweenTitles", 88, {"C:\\APPS\\A.EXE"}, "", "", ""},
    {"SecondTitle", 89, {"C:\\APPS\\A.EXE"}, "Kelvanto! -- Add Item", "Games", "C:\\APPS\\A.EXE"},
    {"RightOfEveryTitle", 400, {"C:\\APPS\\A.EXE"}, "", "", ""},
    {"SeveralFilesFirstCounts",
     40,
     {"C:\\X\\FIRST.EXE", "C:\\X\\SECOND.EXE"},
     "Kelvanto! -- Add Item",
     "Tools",
     "C:\\X\\FIRST.EXE"},
    // Mended: the dropped path keeps its case.
    {"PathWithBlanksQuoted",
     40,
     {"C:\\home\\a\\My Apps\\tool"},
     "Kelvanto! -- Add Item",
     "Tools",
     "\"C:\\home\\a\\My Apps\\tool\""},
};

TEST_P(DropTable, WhereTheDropLands) {
  const DropCase& c = GetParam();
  StartDropTarget(MenusWithItems({{"Tools", {"Editor"}}, {"Games", {}}}));
  // The x values in the table hold only while "K!" is 32 pixels wide, so another width stops the
  // test here.
  ASSERT_EQ(CommandTitleWidth, 32);
  std::string caption, menu, program;
  // Runs only if a dialog opens. Otherwise the three strings stay empty, which is what the rows
  // without a dialog expect.
  user_.ThenInDialog([&](HWND d) {
    char text[200];
    GetWindowText(d, text, sizeof text);
    caption = text;
    HWND list = GetDlgItem(d, item_ids::IdMenu);
    LRESULT at = SendMessage(list, CB_GETCURSEL, 0, 0);
    // The startup case has no menu to report, so the title is read only when the list exists and
    // has a selection.
    if (list != 0 && at >= 0) {
      SendMessage(list, CB_GETLBTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text));
      menu = text;
    }
    // The item dialog's Program field, or the startup dialog's command field.
    int field =
        GetDlgItem(d, item_ids::IdProgram) != 0 ? item_ids::IdProgram : startup_ids::IdCommand;
    GetDlgItemText(d, field, text, sizeof text);
    program = text;
  });
  // Leaves the dialog without adding an item, as only its opening contents are checked.
  user_.ThenPressEscape();
  wincore::DropFiles(hMainWnd, c.files, POINT{c.x, 5});
  RunMessageLoop();

  EXPECT_EQ(caption, c.dialog);
  EXPECT_EQ(menu, c.menu);
  EXPECT_EQ(program, c.program);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Points, DropTable, testing::ValuesIn(DropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Hostile names dropped on a title: a name that a command line can carry is taken whole, in
// quotes where it holds blanks; a double quote has no escape in a command line, so a name holding
// one would start another program (tool" me beside a program tool starts tool with "me").
struct HostileDropCase {
  const char* name;
  const char* file;
  const char* program;  // in the item dialog; "" when the drop is refused with a box
};

const HostileDropCase HostileDropCases[] = {
    {"QuoteThenBlank", "C:\\T\\tool\" me", ""},
    {"QuoteWithoutBlank", "C:\\T\\tool\"x", ""},
    {"QuotedName", "C:\\T\\\"tool me\"", ""},
    {"QuoteAtTheEnd", "C:\\T\\tool me\"", ""},
    {"ShellSigns", "C:\\T\\a;b $(touch x) `y`", "\"C:\\T\\a;b $(touch x) `y`\""},
    {"Apostrophe", "C:\\T\\it's mine", "\"C:\\T\\it's mine\""},
    {"Tab", "C:\\T\\a\tb", "\"C:\\T\\a\tb\""},
};

class HostileDrop : public MenuDialogTest, public testing::WithParamInterface<HostileDropCase> {};

TEST_P(HostileDrop, IsTakenWholeOrRefused) {
  const HostileDropCase& c = GetParam();
  StartDropTarget(MenusWithItems({{"Tools", {}}}));
  std::string program;
  const bool refused = c.program[0] == '\0';
  if (refused) {
    user_.AnswerNextMessageBox(IDOK);
  } else {
    user_.ThenInDialog([&](HWND d) {
      char text[200];
      GetDlgItemText(d, item_ids::IdProgram, text, sizeof text);
      program = text;
    });
    user_.ThenPressEscape();
  }
  wincore::DropFiles(hMainWnd, {c.file}, POINT{40, 5});
  RunMessageLoop();

  EXPECT_EQ(program, c.program);
  EXPECT_EQ(Messages(), refused ? std::vector<std::string>{"The path of the dropped file holds a "
                                                           "double quote, which no command line "
                                                           "can hold."}
                                : std::vector<std::string>{});
  EXPECT_EQ(OnBar(), (Bar{"Tools[]"}));
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, HostileDrop, testing::ValuesIn(HostileDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuDialogTest, DropOnATitleAddsWithoutAskingAndTooLongIsRefused) {
  StartDropTarget(MenusWithItems({{"Tools", {}}}));
  // Return accepts the dialog as the drop filled it, so "Calc" on the bar is the name proposed
  // from CALC.EXE: no folder, no extension, and only the first letter a capital.
  user_.ThenPressReturn();
  wincore::DropFiles(hMainWnd, {"C:\\APPS\\CALC.EXE"}, POINT{40, 5});
  RunMessageLoop();
  EXPECT_EQ(OnBar(), (Bar{"Tools[Calc]"}));
  EXPECT_TRUE(Messages().empty());
  ExpectAgreement();

  user_.AnswerNextMessageBox(IDOK);
  // The path has 3 + 130 = 133 characters, above the 126 allowed, and is answered with a message.
  wincore::DropFiles(hMainWnd, {"C:\\" + std::string(130, 'D')}, POINT{40, 5});
  RunMessageLoop();
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "The path of the dropped file is longer than 126 characters."});
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

}  // namespace
