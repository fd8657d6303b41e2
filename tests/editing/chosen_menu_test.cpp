// Which menu an operation acts on: the first slot of a typed title, or the slot a list chose,
// which still finds a title too long for EditMenuName and the second of two equal titles; and
// the items without a name when their menu, or one before it, is removed.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "store/bounded_text.h"
#include "store/editing_operations.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "tests/editing/editing_fixture.h"

namespace {

using Bar = std::vector<std::string>;
using ChosenMenuTest = EditingTest;

void AddNamed() {
  std::strcpy(EditItemName, "new");
  AddItem("NEW.EXE", 0);
}
void RenameTo() {
  std::strcpy(EditItemName, "Renamed");
  RenameMenu();
}

struct OperationCase {
  const char* name;
  int chosenSlot;  // -1: the title alone
  std::function<void()> operation;
  Bar expected;
};

// Two menus titled "Same", the second of which a list dialog can choose.
const OperationCase EqualTitleCases[] = {
    {"RemoveFirstByTitle", -1, RemoveMenu, {"Same[y]"}},
    {"RenameFirstByTitle", -1, RenameTo, {"Renamed[x]", "Same[y]"}},
    {"AddToFirstByTitle", -1, AddNamed, {"Same[x|new]", "Same[y]"}},
    {"RemoveSecondChosen", 1, RemoveMenu, {"Same[x]"}},
    {"RenameSecondChosen", 1, RenameTo, {"Same[x]", "Renamed[y]"}},
    {"AddToSecondChosen", 1, AddNamed, {"Same[x]", "Same[y|new]"}},
};

class EqualTitles : public ChosenMenuTest, public testing::WithParamInterface<OperationCase> {};

TEST_P(EqualTitles, ActOnTheFirstUnlessASlotWasChosen) {
  Start(MenusWithItems({{"Same", {"x"}}, {"Same", {"y"}}}));
  std::strcpy(EditMenuName, "Same");
  EditMenuSlot = GetParam().chosenSlot;

  GetParam().operation();

  EXPECT_EQ(OnBar(), GetParam().expected);
  EXPECT_EQ(EditMenuSlot, -1) << "a choice is used once";
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualTitles, testing::ValuesIn(EqualTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string LongTitle = "Converted menu title of forty-eight characters!!";

// A title of 48 characters reaches EditMenuName cut to 39; only the chosen slot finds it.
const OperationCase LongTitleCases[] = {
    {"RemoveChosen", 1, RemoveMenu, {"Tools[t]"}},
    {"RenameChosen", 1, RenameTo, {"Tools[t]", "Renamed[l]"}},
    {"AddToChosen", 1, AddNamed, {"Tools[t]", LongTitle + "[l|new]"}},
    {"RemoveByCutTitleFindsNothing", -1, RemoveMenu, {"Tools[t]", LongTitle + "[l]"}},
};

class LongTitle48 : public ChosenMenuTest, public testing::WithParamInterface<OperationCase> {};

TEST_P(LongTitle48, IsFoundByItsSlot) {
  ASSERT_EQ(LongTitle.size(), 48u);
  Start(MenusWithItems({{"Tools", {"t"}}, {LongTitle.c_str(), {"l"}}}));
  ASSERT_STREQ(MenuTable[1].szName, LongTitle.c_str());
  CopyText(EditMenuName, sizeof EditMenuName, MenuTable[1].szName);
  EditMenuSlot = GetParam().chosenSlot;

  GetParam().operation();

  EXPECT_EQ(OnBar(), GetParam().expected);
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, LongTitle48, testing::ValuesIn(LongTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A converted store can hold a menu in use with an empty title, which the lists leave out: the
// list's second entry, "Games", is slot 2, not slot 1.
const OperationCase EmptyTitleCases[] = {
    {"RemoveChosen", 2, RemoveMenu, {"[e]", "Tools[t]"}},
    {"RenameChosen", 2, RenameTo, {"[e]", "Tools[t]", "Renamed[g]"}},
    {"AddToChosen", 2, AddNamed, {"[e]", "Tools[t]", "Games[g|new]"}},
    {"FreeSlotChosenRemovesNothing", 5, RemoveMenu, {"[e]", "Tools[t]", "Games[g]"}},
    {"FreeSlotChosenRenamesNothing", 5, RenameTo, {"[e]", "Tools[t]", "Games[g]"}},
    {"FreeSlotChosenAddsNothing", 5, AddNamed, {"[e]", "Tools[t]", "Games[g]"}},
};

class EmptyTitledSlot : public ChosenMenuTest, public testing::WithParamInterface<OperationCase> {};

TEST_P(EmptyTitledSlot, ListPositionsAreNotSlots) {
  Start(MenusWithItems({{"", {"e"}}, {"Tools", {"t"}}, {"Games", {"g"}}}));
  std::strcpy(EditMenuName, "Games");
  EditMenuSlot = GetParam().chosenSlot;

  GetParam().operation();

  EXPECT_EQ(OnBar(), GetParam().expected);
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyTitledSlot, testing::ValuesIn(EmptyTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NamelessCase {
  const char* name;
  const char* removed;
  Bar expected;
};

// Records without a name (only a converted store holds them) go with their menu and are
// renumbered with the others behind it, so none falls to another menu or off the bar.
const NamelessCase NamelessCases[] = {
    {"First", "A", {"B[|b1]", "C[c1|]"}},
    {"Middle", "B", {"A[a1|]", "C[c1|]"}},
    {"Last", "C", {"A[a1|]", "B[|b1]"}},
};

class NamelessItems : public ChosenMenuTest, public testing::WithParamInterface<NamelessCase> {};

TEST_P(NamelessItems, GoWithTheirMenuAndKeepTheirOwn) {
  Start(MenusWithItems({{"A", {"a1", ""}}, {"B", {"", "b1"}}, {"C", {"c1", ""}}}));
  std::strcpy(EditMenuName, GetParam().removed);

  RemoveMenu();

  EXPECT_EQ(OnBar(), GetParam().expected);
  EXPECT_EQ(RecordsHeld(), 4);
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, NamelessItems, testing::ValuesIn(NamelessCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
