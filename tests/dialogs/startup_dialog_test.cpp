// The startup list dialog: what it shows when it opens, how the field, the list and the buttons
// answer each other, and what "Ok, Save" stores (sorted, at most ten, the show codes as 5 or 7).
#include <string>
#include <vector>

#include "dialogs/startup_dialog.h"
#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "tests/dialogs/dialog_fixture.h"
#include "values/program_values.h"

namespace {

using namespace startup_ids;
using wincore::Key;
using wincore::Pressed;

// One step that scripts two actions, the typing and then the click, so the field holds the command
// by the time "<- Add" is pressed. The lambda copies the command: the case tables keep these steps
// long after the string literal's temporary is gone.
Step Add(const std::string& command) {
  return [=](wincore::ScriptedUser& u) {
    u.ThenType(IdCommand, command);
    u.ThenClick(IdAdd);
  };
}

// The texts sit on both sides of two limits: the field takes 76 characters and a list line holds
// 78. They stand above the case tables because globals of one source file are initialised in
// order, and the tables copy them.
const std::string A76(76, 'A');
const std::string A78(78, 'A');
// 3 + 93 + 4 characters. Cut to the field's 76 it becomes "C:\" and 73 times 'P', so the extension
// is lost.
const std::string Long100 = "C:\\" + std::string(93, 'P') + ".EXE";  // 100 characters
// The last character takes bytes 78 and 79, so a cut at 78 bytes would halve it. Cutting at a
// whole character leaves the 77 letters.
const std::string Utf8At78 = std::string(77, 'E') + "\xC3\xA9";      // 79 bytes

// Gives APP0.EXE, APP1.EXE and so on. Up to ten lines the names are in sorted order already, so
// one call can serve both as the stored and as the expected list. An eleventh, APP10.EXE, would
// sort between APP1.EXE and APP2.EXE.
StartupEntries Numbered(int count, WORD show) {
  StartupEntries lines;
  for (int i = 0; i < count; ++i) lines.push_back({"APP" + std::to_string(i) + ".EXE", show});
  return lines;
}

// Works on its own copy of the list. The new line goes to the end without sorting, so as an
// expected result it must sort after the others, as ZED.EXE does after APP8.EXE.
StartupEntries With(StartupEntries lines, const StartupEntry& added) {
  lines.push_back(added);
  return lines;
}

// ---- the state of the dialog's controls ----

struct Controls {
  // The text as the field shows it, after any cut, which can be shorter than the preset.
  std::string field;
  // For both buttons the value says whether they are enabled.
  bool add;
  bool del;
  bool minimized;
  bool normal;
  // Index in the sorted list box, or -1 (LB_ERR) when no entry is selected.
  int selection;
  // False says no more than that the focus is elsewhere: on the list, or on a button after a
  // click.
  bool fieldFocused;
  bool operator==(const Controls&) const = default;
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages; without
// it a mismatch would be shown as raw bytes.
void PrintTo(const Controls& c, std::ostream* out) {
  *out << "{\"" << c.field << "\", add " << c.add << ", delete " << c.del << ", minimized "
       << c.minimized << ", normal " << c.normal << ", selection " << c.selection
       << ", field focused " << c.fieldFocused << "}";
}

// Needs the open dialog, so the tests call it from a ThenInDialog step and keep the result for
// checks after the dialog has closed.
Controls ControlsOf(HWND d) {
  char field[256];
  GetDlgItemText(d, IdCommand, field, sizeof field);
  // The values are matched to the members by position. Five of them are bools, so two swapped
  // lines would still compile and compare the wrong controls.
  return {field,
          IsWindowEnabled(GetDlgItem(d, IdAdd)) != FALSE,
          IsWindowEnabled(GetDlgItem(d, IdDelete)) != FALSE,
          IsDlgButtonChecked(d, IdMinimized) == BST_CHECKED,
          IsDlgButtonChecked(d, IdNormal) == BST_CHECKED,
          int(SendDlgItemMessage(d, IdList, LB_GETCURSEL, 0, 0)),
          GetFocus() == GetDlgItem(d, IdCommand)};
}

// For the rows of ControlsCases, where the order after the text is add, delete, minimized, normal,
// then the selection, then the field's focus.
constexpr bool On = true;
constexpr bool Off = false;

struct ControlsCase {
  // Becomes the end of the test's name, so it must be unique in its table and made of letters,
  // digits or underscores.
  const char* name;
  StartupEntries stored;
  std::string preset;
  // Played after the dialog opens and before the snapshot. They must leave the dialog open, since
  // the test adds the closing Escape itself.
  std::vector<Step> steps;
  Controls expected;
};

// Example: ListFocusEnablesDeleteDisablesAdd starts with "X" in the field and one stored line.
// Moving the focus to the list turns "<- Add" off although the text stays, and "<- Delete" on
// although the selection is still -1.
const ControlsCase ControlsCases[] = {
    {"EmptyPreset", {}, "", {}, {"", Off, Off, On, Off, -1, On}},
    {"TypedCharacterEnablesAdd", {}, "", {Type(IdCommand, "C")}, {"C", On, Off, On, Off, -1, On}},
    {"EmptiedFieldDisablesAdd", {}, "X", {Type(IdCommand, "")}, {"", Off, Off, On, Off, -1, On}},
    {"PresetEnablesAdd",
     {{"A.EXE", 5}},
     "C:\\APPS\\TOOL.EXE",
     {},
     {"C:\\APPS\\TOOL.EXE", On, Off, On, Off, -1, On}},
    {"LongPresetShownCut", {}, Long100, {}, {Long100.substr(0, 76), On, Off, On, Off, -1, On}},
    {"PresetCutBeforeACharacter",
     {},
     std::string(75, 'E') + "\xC3\xA9",
     {},
     {std::string(75, 'E'), On, Off, On, Off, -1, On}},
    {"ListFocusEnablesDeleteDisablesAdd",
     {{"A.EXE", 5}},
     "X",
     {Focus(IdList)},
     {"X", Off, On, On, Off, -1, Off}},
    {"ListFocusOnAnEmptyList", {}, "X", {Focus(IdList)}, {"X", Off, Off, On, Off, -1, Off}},
    {"FieldFocusDropsTheSelection",
     {{"A.EXE", 5}, {"B.EXE", 7}},
     "X",
     {Focus(IdList), Select(IdList, 1), Focus(IdCommand)},
     {"X", On, Off, On, Off, -1, On}},
    {"SelectionKeptWhileInTheList",
     {{"A.EXE", 5}, {"B.EXE", 7}},
     "",
     {Focus(IdList), Select(IdList, 1)},
     {"", Off, On, On, Off, 1, Off}},
    {"DeletingTheLastLineDisablesDelete",
     {{"A.EXE", 5}},
     "",
     {Focus(IdList), Select(IdList, 0), Click(IdDelete)},
     {"", Off, Off, On, Off, -1, Off}},
    // A click gives the clicked button the focus.
    {"NormalChosen", {}, "", {Click(IdNormal)}, {"", Off, Off, Off, On, -1, Off}},
    {"BrowsedPathEnablesAdd",
     {},
     "",
     {Browse(IdBrowse, "C:\\APPS\\TOOL.EXE")},
     {"C:\\APPS\\TOOL.EXE", On, Off, On, Off, -1, Off}},
    {"BrowsedPathWithBlanksQuoted",
     {},
     "",
     {Browse(IdBrowse, "C:\\MY APPS\\TOOL.EXE")},
     {"\"C:\\MY APPS\\TOOL.EXE\"", On, Off, On, Off, -1, Off}},
    // A name with a double quote would split into another program: no choice.
    {"BrowsedPathWithAQuoteRefused",
     {},
     "X",
     {Browse(IdBrowse, "C:\\T\\tool\" me")},
     {"X", On, Off, On, Off, -1, Off}},
    {"LongBrowsedPathShownCut",
     {},
     "",
     {Browse(IdBrowse, Long100)},
     {Long100.substr(0, 76), On, Off, On, Off, -1, Off}},
    {"CancelledBrowseKeepsTheField",
     {},
     "X",
     {Browse(IdBrowse, "")},
     {"X", On, Off, On, Off, -1, Off}},
    // The field takes 76 characters; the 77th is refused.
    {"TypingStopsAt76",
     {},
     "",
     {Type(IdCommand, A76), Type(IdCommand, A76 + "B")},
     {A76, On, Off, On, Off, -1, On}},
};

class StartupControls : public DialogTest, public testing::WithParamInterface<ControlsCase> {};

// The whole script is queued before the dialog is opened, because OpenStartupDialog comes back
// once the dialog has ended. The order in the queue is the case's steps, the snapshot, then
// Escape.
TEST_P(StartupControls, AnswerEachOther) {
  const ControlsCase& c = GetParam();
  StoreImage image;
  for (std::size_t i = 0; i < c.stored.size(); ++i) {
    image.SetStartup(int(i), c.stored[i].command.c_str(), c.stored[i].show);
  }
  // The image has to be complete here: Start writes it to the store and creates the bar on it.
  Start(image);
  Run(c.steps);
  Controls seen{};
  user_.ThenInDialog([&](HWND d) { seen = ControlsOf(d); });
  user_.ThenPressEscape();

  OpenStartupDialog(c.preset.c_str());

  EXPECT_EQ(seen, c.expected);
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

// The generator turns the case's name into the suffix, as in
// Cases/StartupControls.AnswerEachOther/EmptyPreset, so a single row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, StartupControls, testing::ValuesIn(ControlsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "<- Delete" disables itself after the last line: the focus goes on to "Ok, Save", which then
// wears the default frame, and Return saves the emptied list.
TEST_F(DialogTest, DeletingTheLastLineByKeysMovesTheFocusOn) {
  StoreImage image;
  image.SetStartup(0, "A.EXE", 5);
  Start(image);
  int focused = 0, framed = 0;
  // Tab goes from the list to "<- Delete" and Space presses it there. A scripted click would not
  // show that the button can be reached and used by keys.
  Run({Focus(IdList), Select(IdList, 0), Keys({Pressed(Key::Tab), Pressed(Key::Space)})});
  // Read before Return is pressed, since Return ends the dialog and the controls go with it.
  user_.ThenInDialog([&](HWND d) {
    focused = GetDlgCtrlID(GetFocus());
    framed = GetDlgCtrlID(wincore::FramedButton(d));
  });
  user_.ThenPressReturn();

  OpenStartupDialog("");

  EXPECT_EQ(focused, IdSave);
  EXPECT_EQ(framed, IdSave);
  EXPECT_EQ(FileStartup()[0].command, "");
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

// The bar's Set Startup command opens the dialog with an empty field.
TEST_F(DialogTest, FromTheMenuWithAnEmptyList) {
  Start(StoreImage());
  Controls opened{};
  Controls typed{};
  // Here the bar's own command handling opens the dialog from within the message loop, so the
  // script is queued before RunMessageLoop. The two snapshots differ in the text and in "<- Add".
  user_.ThenChooseCommand(hMainWnd, IDM_SETSTARTUP);
  user_.ThenInDialog([&](HWND d) { opened = ControlsOf(d); });
  user_.ThenType(IdCommand, "C");
  user_.ThenInDialog([&](HWND d) { typed = ControlsOf(d); });
  user_.ThenPressEscape();

  RunMessageLoop();

  EXPECT_EQ(opened, (Controls{"", Off, Off, On, Off, -1, On}));
  EXPECT_EQ(typed, (Controls{"C", On, Off, On, Off, -1, On}));
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

// A file dropped on "K!" opens the dialog with its path, ready to be added.
TEST_F(DialogTest, FromAFileDroppedOnK) {
  Start(StoreImage());
  // The file is dropped at x = 1, which lies on the "K!" title if that is wider than 1. With a
  // narrower title the rest would test a drop somewhere else, so the test stops.
  ASSERT_GT(CommandTitleWidth, 1);
  DragAcceptFiles(hMainWnd, TRUE);  // as start-up does
  Controls opened{};
  user_.Then([] { wincore::DropFiles(hMainWnd, {"C:\\APPS\\TOOL.EXE"}, POINT{1, 5}); });
  user_.ThenInDialog([&](HWND d) { opened = ControlsOf(d); });
  user_.ThenClick(IdAdd);
  user_.ThenClick(IdSave);

  RunMessageLoop();

  EXPECT_EQ(opened, (Controls{"C:\\APPS\\TOOL.EXE", On, Off, On, Off, -1, On}));
  // The code is 7 because the dialog opens with the minimized button checked and no step changes
  // that.
  EXPECT_EQ(FileStartup()[0], (StartupEntry{"C:\\APPS\\TOOL.EXE", 7}));
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

// ---- whole sessions: what the list shows and what is stored ----

struct SessionCase {
  const char* name;
  StartupEntries stored;
  std::string preset;
  std::vector<Step> steps;  // the last one ends the dialog
  // Picks the checks: true compares the list with `saved`, false expects store and memory
  // untouched and ignores `saved`.
  bool saves;
  // Sorted and with show codes already turned into 5 or 7, so it can differ from `stored` in both
  // order and codes.
  StartupEntries listed;  // when the dialog opened
  // Lines beyond these are not written in the table; the test fills them in up to the full ten.
  StartupEntries saved;   // the filled lines after "Ok, Save"
  bool refused = false;   // the eleventh line was refused with the message
};

// Entry numbers in the steps count in the sorted list. DeleteByClick stores C, A, B, yet entry 2
// is C.EXE, so A.EXE and B.EXE remain. In TenRefuseTheNext the answer to the message box comes
// before the Add that brings the box up, as it must be waiting by then.
const SessionCase SessionCases[] = {
    {"WriteThenCalc",
     {},
     "",
     {Add("WRITE.EXE"), Add("CALC.EXE"), Click(IdSave)},
     true,
     {},
     {{"CALC.EXE", 7}, {"WRITE.EXE", 7}}},
    {"EachLineKeepsItsShowCode",
     {},
     "",
     {Click(IdNormal), Add("NOTEPAD.EXE"), Click(IdMinimized), Add("CLOCK.EXE"), Click(IdSave)},
     true,
     {},
     {{"CLOCK.EXE", 7}, {"NOTEPAD.EXE", 5}}},
    {"NineAcceptATenth",
     Numbered(9, 5),
     "",
     {Add("ZED.EXE"), Click(IdSave)},
     true,
     Numbered(9, 5),
     With(Numbered(9, 5), {"ZED.EXE", 7})},
    {"TenRefuseTheNext",
     Numbered(10, 5),
     "",
     {AnswerBox(IDOK), Add("ZED.EXE"), Click(IdSave)},
     true,
     Numbered(10, 5),
     Numbered(10, 5),
     true},
    {"UnsortedShownAndSavedSorted",
     {{"WRITE.EXE", 5}, {"calc.exe", 7}, {"Notepad.exe", 5}},
     "",
     {Click(IdSave)},
     true,
     {{"calc.exe", 7}, {"Notepad.exe", 5}, {"WRITE.EXE", 5}},
     {{"calc.exe", 7}, {"Notepad.exe", 5}, {"WRITE.EXE", 5}}},
    // Mended: letters fold to lower case, so '_' (between the two alphabets) comes first.
    {"UnderscoreBeforeLetters",
     {{"b.exe", 5}, {"_setup.exe", 5}, {"A.EXE", 7}},
     "",
     {Click(IdSave)},
     true,
     {{"_setup.exe", 5}, {"A.EXE", 7}, {"b.exe", 5}},
     {{"_setup.exe", 5}, {"A.EXE", 7}, {"b.exe", 5}}},
    {"ShorterCommandFirst",
     {{"CALC.EXE /X", 7}, {"CALC.EXE", 5}},
     "",
     {Click(IdSave)},
     true,
     {{"CALC.EXE", 5}, {"CALC.EXE /X", 7}},
     {{"CALC.EXE", 5}, {"CALC.EXE /X", 7}}},
    {"ShowCodesOtherThan5SavedAs7",
     {{"A.EXE", 0}, {"B.EXE", 5}, {"C.EXE", 7}, {"D.EXE", 1}},
     "",
     {Click(IdSave)},
     true,
     {{"A.EXE", 7}, {"B.EXE", 5}, {"C.EXE", 7}, {"D.EXE", 7}},
     {{"A.EXE", 7}, {"B.EXE", 5}, {"C.EXE", 7}, {"D.EXE", 7}}},
    {"DeleteOneOfFive",
     {{"A.EXE", 7}, {"B.EXE", 5}, {"C.EXE", 7}, {"D.EXE", 5}, {"E.EXE", 0}},
     "",
     {Focus(IdList), Select(IdList, 2), Click(IdDelete), Click(IdSave)},
     true,
     {{"A.EXE", 7}, {"B.EXE", 5}, {"C.EXE", 7}, {"D.EXE", 5}, {"E.EXE", 7}},
     {{"A.EXE", 7}, {"B.EXE", 5}, {"D.EXE", 5}, {"E.EXE", 7}}},
    {"DeleteWithoutASelection",
     {{"A.EXE", 7}, {"B.EXE", 5}},
     "",
     {Focus(IdList), Click(IdDelete), Click(IdSave)},
     true,
     {{"A.EXE", 7}, {"B.EXE", 5}},
     {{"A.EXE", 7}, {"B.EXE", 5}}},
    {"ReturnAdds",
     {},
     "",
     {Type(IdCommand, "CALC.EXE"), PressReturn(), Click(IdSave)},
     true,
     {},
     {{"CALC.EXE", 7}}},
    {"ReturnWithAddDisabledDoesNothing",
     {{"A.EXE", 5}},
     "",
     {Type(IdCommand, "CALC.EXE"), Focus(IdList), PressReturn(), Click(IdSave)},
     true,
     {{"A.EXE", 5}},
     {{"A.EXE", 5}}},
    {"LongPresetAddedAsShown",
     {},
     Long100,
     {Click(IdAdd), Click(IdSave)},
     true,
     {},
     {{Long100.substr(0, 76), 7}}},
    {"LongBrowsedPathAddedAsShown",
     {},
     "",
     {Browse(IdBrowse, Long100), Click(IdAdd), Click(IdSave)},
     true,
     {},
     {{Long100.substr(0, 76), 7}}},
    {"Line78Unchanged", {{A78, 5}}, "", {Click(IdSave)}, true, {{A78, 5}}, {{A78, 5}}},
    {"Line79CutAt78", {{A78 + "B", 5}}, "", {Click(IdSave)}, true, {{A78, 5}}, {{A78, 5}}},
    {"Line80CutAt78", {{A78 + "BC", 7}}, "", {Click(IdSave)}, true, {{A78, 7}}, {{A78, 7}}},
    {"CutNotInsideACharacter",
     {{Utf8At78, 5}},
     "",
     {Click(IdSave)},
     true,
     {{std::string(77, 'E'), 5}},
     {{std::string(77, 'E'), 5}}},
    {"CancelAfterAddAndDelete",
     {{"C.EXE", 7}, {"A.EXE", 0}, {"B.EXE", 5}},
     "",
     {Add("Z.EXE"), Focus(IdList), Select(IdList, 0), Click(IdDelete), Click(IdCancel)},
     false,
     {{"A.EXE", 7}, {"B.EXE", 5}, {"C.EXE", 7}},
     {}},
    {"EscapeCancels",
     {{"C.EXE", 7}, {"A.EXE", 0}},
     "",
     {Add("Z.EXE"), Focus(IdList), Select(IdList, 0), Click(IdDelete), PressEscape()},
     false,
     {{"A.EXE", 7}, {"C.EXE", 7}},
     {}},
    // From the keyboard alone: Up from "Ok, Save" reaches the list (which has no tab stop) and
    // enables "<- Delete"; Down picks a line; Tab goes on to "<- Delete".
    {"DeleteByKeyboard",
     {{"C.EXE", 7}, {"A.EXE", 5}, {"B.EXE", 7}},
     "",
     {Keys({Pressed(Key::Tab), Pressed(Key::Up), Pressed(Key::Down), Pressed(Key::Down),
            Pressed(Key::Tab), Pressed(Key::Return), Pressed(Key::Tab), Pressed(Key::Return)})},
     true,
     {{"A.EXE", 5}, {"B.EXE", 7}, {"C.EXE", 7}},
     {{"A.EXE", 5}, {"C.EXE", 7}}},
    {"DeleteByClick",
     {{"C.EXE", 7}, {"A.EXE", 5}, {"B.EXE", 7}},
     "",
     {ClickEntry(IdList, 2), Click(IdDelete), Click(IdSave)},
     true,
     {{"A.EXE", 5}, {"B.EXE", 7}, {"C.EXE", 7}},
     {{"A.EXE", 5}, {"B.EXE", 7}}},
    {"TabToCancelReturnCancels",
     {{"C.EXE", 7}},
     "",
     // The click on "<- Add" left the focus there.
     {Add("Z.EXE"), Keys({Pressed(Key::Tab), Pressed(Key::Tab), Pressed(Key::Return)})},
     false,
     {{"C.EXE", 7}},
     {}},
    {"ReturnInTheFieldAdds",
     {},
     "",
     {Type(IdCommand, "Z.EXE"), PressReturn(), Click(IdSave)},
     true,
     {},
     {{"Z.EXE", 7}}},
    {"CloseBoxCancels",
     {{"C.EXE", 7}, {"A.EXE", 0}},
     "",
     {Add("Z.EXE"), CloseBox()},
     false,
     {{"A.EXE", 7}, {"C.EXE", 7}},
     {}},
};

class StartupSession : public DialogTest, public testing::WithParamInterface<SessionCase> {};

// Runs one session from stored lines to stored lines: the list is read as the dialog opens, the
// steps are played, and then both the store file and the memory are compared.
TEST_P(StartupSession, StoresTheListSorted) {
  const SessionCase& c = GetParam();
  StoreImage image;
  // Show codes of the lines past the list, which "Ok, Save" leaves as they are.
  for (int i = 0; i < StartupLines; ++i) image.settings.wStartupShow[i] = WORD(100 + i);
  // Overwrites the first lines, marker codes included. With two stored lines, the codes from index
  // 2 on stay 102 to 109.
  for (std::size_t i = 0; i < c.stored.size(); ++i) {
    image.SetStartup(int(i), c.stored[i].command.c_str(), c.stored[i].show);
  }
  Start(image);
  // Taken after Start, so the comparison is with the store as the bar found it running, not with
  // the image built above.
  const std::vector<unsigned char> before = StoreBytes();
  const StartupEntries storedLines = MemoryStartup();
  HWND dialog = 0;
  StartupEntries listed;
  // Queued ahead of the case's steps, so it sees the list before anything is added or deleted.
  user_.ThenInDialog([&](HWND d) {
    dialog = d;
    listed = ListedStartup(d);
  });
  Run(c.steps);

  OpenStartupDialog(c.preset.c_str());

  EXPECT_EQ(listed, c.listed);
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
  if (!c.saves) {
    // A cancelled session must leave no trace, neither in the lines in memory nor in any byte of
    // the store.
    EXPECT_EQ(MemoryStartup(), storedLines);
    EXPECT_EQ(StoreBytes(), before);
  } else {
    StartupEntries expected = c.saved;
    // Fills up to ten with empty commands that keep the show code their line had before.
    // WriteThenCalc saves two lines, so {"", 102} to {"", 109} follow. In DeleteOneOfFive index 4
    // was E.EXE's, so the code stored with E.EXE is expected there, not 104.
    for (int i = int(expected.size()); i < StartupLines; ++i) {
      expected.push_back({"", storedLines[std::size_t(i)].show});
    }
    // Checked separately from the file, since a save that updated just one of the two would leave
    // the bar and its store disagreeing.
    EXPECT_EQ(MemoryStartup(), expected);
    EXPECT_EQ(FileStartup(), expected);
  }
  if (c.refused) {
    // Asserted rather than expected, because the next line takes the first element and an empty
    // list has none.
    ASSERT_EQ(user_.messageBoxes.size(), 1u);
    const wincore::ShownMessageBox& box = user_.messageBoxes[0];
    EXPECT_EQ(box.text, "10 Startup commands maximum!");
    EXPECT_EQ(box.caption, "Kelvanto!");
    // The dialog owns the box, not the bar. The handle is just compared here; its window has
    // closed already.
    EXPECT_EQ(box.owner, dialog);
    // The mask keeps the bits for the set of buttons, so an icon flag in the style does not
    // matter.
    EXPECT_EQ(box.style & MB_TYPEMASK, MB_OK);
  } else {
    EXPECT_TRUE(user_.messageBoxes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupSession, testing::ValuesIn(SessionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
