// Adding and removing items: the confirmation, the 200-item limit after it, the new record's
// fields and place, and the order of the records kept.
#include <cstring>
#include <string>
#include <vector>

#include "store/bounded_text.h"
#include "store/editing_operations.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "tests/editing/editing_fixture.h"

namespace {

using Bar = std::vector<std::string>;
using ItemOperationTest = EditingTest;

// The whole question is compared, so the command path, the title B and the name from FillNewItem
// must change together with this text.
const char* const Confirmation = "Place <C:\\NEW.EXE> into menu <B> as <New>";
const char* const TooManyItems = "Maximum Menu Items Exeeded.";

// Stands in for the add-item dialog by filling the shared buffers that AddItem reads. strcpy
// checks no length, so a title longer than the buffer has to go in through CopyText instead.
// EditMenuSlot is left as it is.
void FillNewItem(const char* menu) {
  std::strcpy(EditMenuName, menu);
  std::strcpy(EditItemName, "New");
  std::strcpy(EditWorkDir, "C:\\WORK");
  ChosenShow = 2;
}

// Names are copied out in table order, so a comparison checks the order of the records as well as
// which ones are left.
std::vector<std::string> RecordNames() {
  std::vector<std::string> names;
  for (int k = 0; k < RecordsHeld(); ++k) names.push_back(ItemTable[k]->szName);
  return names;
}

TEST_F(ItemOperationTest, ConfirmedItemComesLastWithTheChosenState) {
  // The three records take indices 0 to 2, so the added one is expected at 3, and B is menu slot
  // 1.
  Start(MenusWithItems({{"A", {"a1"}}, {"B", {"b1", "b2"}}}));
  FillNewItem("B");
  user_.AnswerNextMessageBox(IDOK);

  EXPECT_EQ(AddItem("C:\\NEW.EXE", 1), 1);

  EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation});
  EXPECT_EQ(user_.messageBoxes[0].style, MB_OKCANCEL);
  // Asserted, not just expected: the next line dereferences the fourth record.
  ASSERT_EQ(RecordsHeld(), 4);
  const ITEMREC& added = *ItemTable[3];
  EXPECT_STREQ(added.szName, "New");
  EXPECT_STREQ(added.szCommand, "C:\\NEW.EXE");
  EXPECT_STREQ(added.szWorkDir, "C:\\WORK");
  EXPECT_EQ(added.bMenu, 1);
  EXPECT_EQ(added.bShow, 2);
  EXPECT_EQ(added.bSeq, 4) << "the records held, the new one included";
  EXPECT_EQ(OnBar(), (Bar{"A[a1]", "B[b1|b2|New]"}));
  ExpectAgreement();
}

// A menu chosen in the dialog is named in the question by its whole title (a converted store
// may hold titles of 48 characters, the name buffer 39): two long titles alike in their first
// 39 read as two menus.
TEST_F(ItemOperationTest, TheQuestionNamesTheChosenMenuWhole) {
  // 39 letters and the 9 characters of " Spielen1" make 48, and the two titles differ only in the
  // last one.
  const std::string first = std::string(39, 'M') + " Spielen1";
  const std::string second = std::string(39, 'M') + " Spielen2";
  Start(MenusWithItems({{first.c_str(), {"a1"}}, {second.c_str(), {"b1"}}}));
  // Loading must have kept all 48 characters, or the question could not show them.
  ASSERT_EQ(std::string(MenuTable[1].szName), second);
  FillNewItem("");
  // The title is cut to fit the buffer here, which leaves both menus with the same text in it.
  // Only the slot set next tells the second from the first.
  CopyText(EditMenuName, sizeof EditMenuName, second.c_str());
  EditMenuSlot = 1;
  user_.AnswerNextMessageBox(IDOK);

  EXPECT_EQ(AddItem("C:\\NEW.EXE", 1), 1);

  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Place <C:\\NEW.EXE> into menu <" + second + "> as <New>"});
  EXPECT_EQ(ItemTable[2]->bMenu, 1);
}

TEST_F(ItemOperationTest, CancelledConfirmationAddsNothing) {
  Start(MenusWithItems({{"B", {"b1"}}}));
  // Taken after Start, so the later comparison shows only what AddItem itself wrote.
  const std::vector<unsigned char> fileBefore = StoreBytes();
  FillNewItem("B");
  user_.AnswerNextMessageBox(IDCANCEL);

  EXPECT_EQ(AddItem("C:\\NEW.EXE", 1), 0);

  EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation});
  EXPECT_EQ(StoreBytes(), fileBefore);
  EXPECT_EQ(OnBar(), (Bar{"B[b1]"}));
}

// confirm is passed to AddItem, and answer is given to the first message box that comes. That is
// the question when confirm is 1 and the limit's message when a drop meets a full table.
struct LimitCase {
  const char* name;
  int itemsBefore;
  int confirm;
  int answer;
  int result;
  std::vector<std::string> messages;
};

// The limit is told after the confirmation, and only when that was answered with OK; a drop
// (confirm 0) asks nothing before it.
const LimitCase LimitCases[] = {
    {"TwoHundredConfirmed", 200, 1, IDOK, 0, {Confirmation, TooManyItems}},
    {"TwoHundredCancelled", 200, 1, IDCANCEL, 0, {Confirmation}},
    {"TwoHundredDropped", 200, 0, IDOK, 0, {TooManyItems}},
    {"HundredNinetyNineDropped", 199, 0, IDOK, 1, {}},
};

class ItemLimit : public ItemOperationTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(ItemLimit, MessagesInTheirOrder) {
  const LimitCase& c = GetParam();
  StoreImage image;
  image.AddMenu(0, "A");
  image.AddMenu(1, "B");
  // Records alternate between the two menus, so 200 of them are 100 in each: the limit is on the
  // total, not on one menu.
  for (int k = 0; k < c.itemsBefore; ++k)
    image.AddItem(("i" + std::to_string(k)).c_str(), "PROG.EXE", k % 2);
  Start(image);
  const std::vector<unsigned char> fileBefore = StoreBytes();
  FillNewItem("B");
  user_.AnswerNextMessageBox(c.answer);
  // The limit's message, when it comes, is read and closed.
  if (c.messages.size() > 1) user_.AnswerNextMessageBox(IDOK);

  EXPECT_EQ(AddItem("C:\\NEW.EXE", c.confirm), c.result);

  EXPECT_EQ(Messages(), c.messages);
  if (c.result == 0) {
    EXPECT_EQ(StoreBytes(), fileBefore);
  } else {
    // From 199 the table goes to 200 with the new record at index 199, so the last place can still
    // be filled.
    EXPECT_EQ(RecordsHeld(), c.itemsBefore + 1);
    EXPECT_STREQ(ItemTable[c.itemsBefore]->szName, "New");
  }
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemLimit, testing::ValuesIn(LimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Titles match exactly, and only menus in use.
TEST_F(ItemOperationTest, TitleThatMatchesNoMenuAddsNothingAndSaysNothing) {
  Start(MenusWithItems({{"Tools", {"t1"}}}));
  const std::vector<unsigned char> fileBefore = StoreBytes();
  // The titles differ from "Tools" in case, by a missing letter, by a trailing blank, and by being
  // empty.
  for (const char* title : {"tools", "Tool", "Tools ", ""}) {
    FillNewItem(title);
    EXPECT_EQ(AddItem("C:\\NEW.EXE", 0), 0) << title;
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(StoreBytes(), fileBefore);
}

TEST_F(ItemOperationTest, SortedStorePlacesTheNewItemByName) {
  StoreImage image = MenusWithItems({{"A", {"b", "d"}}});
  // The flag has to be in the image before Start, which loads it.
  image.settings.fSort = 1;
  Start(image);
  FillNewItem("A");
  std::strcpy(EditItemName, "c");

  EXPECT_EQ(AddItem("C.EXE", 0), 1);

  // Without sorting, "c" would come after "d"; here it takes index 1.
  EXPECT_EQ(RecordNames(), (std::vector<std::string>{"b", "c", "d"}));
  ExpectAgreement();
}

TEST_F(ItemOperationTest, ALongCommandLineStaysInsideItsField) {
  Start(MenusWithItems({{"A", {}}}));
  FillNewItem("A");
  const std::string command(300, 'x');

  EXPECT_EQ(AddItem(command.c_str(), 0), 1);

  // The last byte of the field is kept for the terminator. Reading the field as a string checks
  // both the cut and that terminator, since a missing one would let the text run on.
  EXPECT_EQ(std::string(ItemTable[0]->szCommand), command.substr(0, CommandSize - 1));
  ExpectAgreement();
}

// index is a position in ItemTable, not within a menu, and sorted chooses which starting order the
// case gets.
struct RemoveItemCase {
  const char* name;
  int sorted;
  int index;
  std::vector<std::string> left;
};

// The unsorted table reads c, b, a, d, so index 1 takes out "b" and index 3 takes out "d". Four
// records use indices 0 to 3, so -1, 4 and 200 name none and leave all four.
const RemoveItemCase RemoveItemCases[] = {
    {"Middle", 0, 1, {"c", "a", "d"}},
    {"Last", 0, 3, {"c", "b", "a"}},
    {"MiddleSorted", 1, 1, {"a", "c", "d"}},
    {"BelowTheTable", 0, -1, {"c", "b", "a", "d"}},
    {"PastTheRecords", 0, 4, {"c", "b", "a", "d"}},
    {"PastTheTable", 0, 200, {"c", "b", "a", "d"}},
};

class RemoveItemTable : public ItemOperationTest,
                        public testing::WithParamInterface<RemoveItemCase> {};

TEST_P(RemoveItemTable, OneRecordLessTheOthersInOrder) {
  const RemoveItemCase& c = GetParam();
  StoreImage image = MenusWithItems({{"A", {"c", "b"}}, {"B", {"a", "d"}}});
  if (c.sorted != 0) {
    image.settings.fSort = 1;
    // The entries are put in name order by hand, so the image agrees with the sort flag it
    // carries.
    image.items = {image.items[2], image.items[1], image.items[0], image.items[3]};  // a b c d
  }
  Start(image);

  // The result is 1 even for an index that names no record, so it does not tell whether something
  // was removed; the names left do.
  EXPECT_EQ(RemoveItem(c.index), 1);

  EXPECT_EQ(RecordNames(), c.left);
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveItemTable, testing::ValuesIn(RemoveItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
