// The menu and item dialogs from the keyboard alone, through the bar's commands: each row a key
// sequence and what the bar, the tables and the file hold afterwards.
#include <functional>
#include <string>
#include <vector>

#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "store/scratch_buffers.h"
#include "tests/editing/editing_fixture.h"
#include "values/program_values.h"

namespace {

using wincore::DialogKey;
using wincore::Key;
using wincore::LetterKey;
using wincore::Pressed;
using Bar = std::vector<std::string>;

const DialogKey Tab = Pressed(Key::Tab);
const DialogKey Return = Pressed(Key::Return);
const DialogKey Escape = Pressed(Key::Escape);
const DialogKey Down = Pressed(Key::Down);
const DialogKey End = Pressed(Key::End);

// One row of the table. The steps are called in their order before the command is posted, and name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct KeyCase {
  const char* name;
  UINT command;
  std::vector<std::function<void(wincore::ScriptedUser&)>> steps;
  Bar bar;  // afterwards
};

// The closure copies the pointer and not the characters, so text must outlive the table; the rows
// pass string literals.
auto Typed(int id, const char* text) {
  return [=](wincore::ScriptedUser& u) { u.ThenType(id, text); };
}
// The keys are copied into the closure, so the temporary list in a row may go away.
auto Keys(std::vector<DialogKey> keys) {
  return [=](wincore::ScriptedUser& u) { u.ThenPressKeys(keys); };
}
// The confirmation box that follows, answered from the keyboard too.
auto BoxKeys(std::vector<DialogKey> keys) {
  return [=](wincore::ScriptedUser& u) { u.AnswerNextMessageBoxWithKeys(keys); };
}

// The bar as the test below starts it, written the way OnBar prints it. It must change together
// with that Start call, and it must stay above KeyCases, which copies it while the table is being
// built.
const Bar Unchanged{"Tools[Editor]", "Games[Chess]", "Office[]"};

// Each row starts from Unchanged. In DeleteMenuDownDeletesTheSecond, Down moves from Tools to
// Games and Return deletes it, leaving Tools and Office. In DeleteMenuOpenedListTakesReturn, F4
// opens the list, so the first Return goes to the list and only the second deletes. The number of
// Tabs before a cancelling Return follows the tab order of the dialog: two from the name in Add
// Menu, three in Edit Menu, four in Add Item. A control added in between changes these counts.
const KeyCase KeyCases[] = {
    // Add Menu: the field has the focus.
    {"AddMenuReturnAdds",
     IDM_ADDMENU,
     {Typed(menu_ids::IdName, "Music"), Keys({Return})},
     {"Tools[Editor]", "Games[Chess]", "Office[]", "Music[]"}},
    {"AddMenuTabToCancelReturnCancels",
     IDM_ADDMENU,
     {Typed(menu_ids::IdName, "Music"), Keys({Tab, Tab, Return})},
     Unchanged},
    {"AddMenuEscapeCancels",
     IDM_ADDMENU,
     {Typed(menu_ids::IdName, "Music"), Keys({Escape})},
     Unchanged},
    // Delete Menu: the list has the focus, on the first menu.
    {"DeleteMenuDownDeletesTheSecond",
     IDM_DELETEMENU,
     {Keys({Down, Return})},
     {"Tools[Editor]", "Office[]"}},
    {"DeleteMenuEndDeletesTheLast",
     IDM_DELETEMENU,
     {Keys({End, Return})},
     {"Tools[Editor]", "Games[Chess]"}},
    {"DeleteMenuLetter",
     IDM_DELETEMENU,
     {Keys({LetterKey('o'), Return})},
     {"Tools[Editor]", "Games[Chess]"}},
    {"DeleteMenuOpenedListTakesReturn",
     IDM_DELETEMENU,
     {Keys({Pressed(Key::F4), Down, Return, Return})},
     {"Tools[Editor]", "Office[]"}},
    {"DeleteMenuTabToCancelReturnCancels", IDM_DELETEMENU, {Keys({Tab, Tab, Return})}, Unchanged},
    // Edit Menu: the new name has the focus, the list comes next.
    {"EditMenuDownRenamesTheSecond",
     IDM_EDITMENU,
     {Typed(menu_ids::IdNewName, "Play"), Keys({Tab, Down, Return})},
     {"Tools[Editor]", "Play[Chess]", "Office[]"}},
    {"EditMenuEndRenamesTheLast",
     IDM_EDITMENU,
     {Typed(menu_ids::IdNewName, "Work"), Keys({Tab, End, Return})},
     {"Tools[Editor]", "Games[Chess]", "Work[]"}},
    {"EditMenuLetter",
     IDM_EDITMENU,
     {Typed(menu_ids::IdNewName, "Play"), Keys({Tab, LetterKey('g'), Return})},
     {"Tools[Editor]", "Play[Chess]", "Office[]"}},
    {"EditMenuTabToCancelReturnCancels",
     IDM_EDITMENU,
     {Typed(menu_ids::IdNewName, "Play"), Keys({Tab, Tab, Tab, Return})},
     Unchanged},
    // Add Item: the name has the focus, the menu list comes next; the placing box asks.
    {"AddItemMenuChosenWithDown",
     IDM_ADDITEM,
     {Typed(item_ids::IdName, "Calc"), Typed(item_ids::IdProgram, "CALC.EXE"),
      Keys({Tab, Down, Return}), BoxKeys({Return})},
     {"Tools[Editor]", "Games[Chess|Calc]", "Office[]"}},
    {"AddItemMenuChosenWithEnd",
     IDM_ADDITEM,
     {Typed(item_ids::IdName, "Calc"), Typed(item_ids::IdProgram, "CALC.EXE"),
      Keys({Tab, End, Return}), BoxKeys({Return})},
     {"Tools[Editor]", "Games[Chess]", "Office[Calc]"}},
    {"AddItemMenuChosenWithALetter",
     IDM_ADDITEM,
     {Typed(item_ids::IdName, "Calc"), Typed(item_ids::IdProgram, "CALC.EXE"),
      Keys({Tab, LetterKey('g'), Return}), BoxKeys({Return})},
     {"Tools[Editor]", "Games[Chess|Calc]", "Office[]"}},
    {"AddItemTabToCancelReturnCancels",
     IDM_ADDITEM,
     {Typed(item_ids::IdName, "Calc"), Keys({Tab, Tab, Tab, Tab, Return})},
     Unchanged},
    {"AddItemBoxTabToCancelReturnCancels",
     IDM_ADDITEM,
     {Typed(item_ids::IdName, "Calc"), Keys({Return}), BoxKeys({Tab, Return})},
     Unchanged},
    {"AddItemBoxEscapeCancels",
     IDM_ADDITEM,
     {Typed(item_ids::IdName, "Calc"), Keys({Return}), BoxKeys({Escape})},
     Unchanged},
};

// Joins the editing fixture with the row, so each row gets its own SetUp and its own store.
class DialogKeyTable : public EditingTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTable, LeavesTheBarAsListed) {
  const KeyCase& c = GetParam();
  // Office has no items on purpose: it shows that an empty menu can be chosen, renamed, deleted
  // and added to.
  Start(MenusWithItems({{"Tools", {"Editor"}}, {"Games", {"Chess"}}, {"Office", {}}}));
  // Gives every row the same starting value, whatever Start left there.
  CurMenu = 0;
  // The whole script must be laid down now: the command is handled inside RunMessageLoop, and the
  // test gets control back only after that.
  for (const auto& step : c.steps) step(user_);
  // Posted as a menu choice arrives: the identifier in the low word, and zero in the high word and
  // in lParam. PostMessage only queues it.
  PostMessage(hMainWnd, WM_COMMAND, WPARAM(c.command), 0);
  RunMessageLoop();

  // Checks the visible outcome; ExpectAgreement then holds the tables and the file against that
  // bar, also for the rows that cancel.
  EXPECT_EQ(OnBar(), c.bar);
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTable, testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
