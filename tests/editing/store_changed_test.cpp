// Another program replaced the store after the bar loaded it: each operation is made on the
// file as it is then, with the menu or item it was given found again by its title and record;
// where that one is gone nothing is changed and the user is told.
#include <cstring>
#include <string>
#include <vector>

#include "shell/store_take_up.h"
#include "store/editing_operations.h"
#include "store/scratch_buffers.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "tests/editing/editing_fixture.h"

namespace {

using Menus = std::vector<std::pair<const char*, std::vector<const char*>>>;
using Bar = std::vector<std::string>;

const char* const MenusChanged =
    "Another program changed the menus meanwhile. Nothing was changed.";

struct ChangedCase {
  const char* name;
  Menus loaded;    // what the bar read at start
  Menus replaced;  // what another program wrote afterwards
  void (*operation)();
  Bar expected;       // on the bar and in the file afterwards
  bool toldOfChange;  // the operation refused, the replaced file left as it was
};

void AddMenuNew() {
  std::strcpy(EditMenuName, "New");
  AddMenu();
}
void RenameChosenGames() {
  std::strcpy(EditMenuName, "Games");
  std::strcpy(EditItemName, "Play");
  EditMenuSlot = 1;
  RenameMenu();
}
void RemoveChosenTools() {
  std::strcpy(EditMenuName, "Tools");
  EditMenuSlot = 0;
  RemoveMenu();
}
void RemoveFirstRecord() {
  RemoveItem(0);
}
void AddItemToChosenGames() {
  std::strcpy(EditMenuName, "Games");
  std::strcpy(EditItemName, "Go");
  EditMenuSlot = 1;
  AddItem("GO.EXE", 0);
}

const ChangedCase ChangedCases[] = {
    {"AddMenuKeepsTheOtherMenus",
     {{"Tools", {"Editor"}}},
     {{"Tools", {"Editor"}}, {"Games", {}}},
     AddMenuNew,
     {"Tools[Editor]", "Games[]", "New[]"},
     false},
    {"RenameFindsTheMovedMenu",
     {{"Tools", {}}, {"Games", {"Chess"}}},
     {{"Games", {"Chess"}}},
     RenameChosenGames,
     {"Play[Chess]"},
     false},
    {"RemoveOfAMenuGoneIsRefused",
     {{"Tools", {"Editor"}}, {"Games", {}}},
     {{"Games", {"Chess"}}},
     RemoveChosenTools,
     {"Games[Chess]"},
     true},
    {"RemoveItemFindsTheMovedRecord",
     {{"Tools", {"Editor"}}},
     {{"Games", {"Chess"}}, {"Tools", {"Editor"}}},
     RemoveFirstRecord,
     {"Games[Chess]", "Tools[]"},
     false},
    {"RemoveOfAnItemGoneIsRefused",
     {{"Tools", {"Editor"}}},
     {{"Tools", {"Pad"}}},
     RemoveFirstRecord,
     {"Tools[Pad]"},
     true},
    {"AddItemGoesToTheMovedMenu",
     {{"Tools", {}}, {"Games", {}}},
     {{"Games", {"Chess"}}},
     AddItemToChosenGames,
     {"Games[Chess|Go]"},
     false},
};

class StoreChangedTable : public EditingTest, public testing::WithParamInterface<ChangedCase> {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    SetStoreTakeUp(TakeUpStore);
  }
  void TearDown() override {
    SetStoreTakeUp(nullptr);
    EditingTest::TearDown();
  }
};

TEST_P(StoreChangedTable, TheOperationIsMadeOnTheFileAsItIsNow) {
  const ChangedCase& c = GetParam();
  Start(MenusWithItems(c.loaded));
  WriteStore(MenusWithItems(c.replaced));
  const std::vector<unsigned char> replaced = StoreBytes();
  if (c.toldOfChange) user_.AnswerNextMessageBox(IDOK);

  c.operation();

  EXPECT_EQ(OnBar(), c.expected);
  if (c.toldOfChange) {
    EXPECT_EQ(Messages(), std::vector<std::string>{MenusChanged});
    EXPECT_EQ(StoreBytes(), replaced);
  } else {
    EXPECT_TRUE(Messages().empty());
  }
  ExpectAgreement();
  EXPECT_EQ(EditMenuSlot, -1);
}

INSTANTIATE_TEST_SUITE_P(AfterAnotherProgramsSave, StoreChangedTable,
                         testing::ValuesIn(ChangedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a change elsewhere nothing is read again: the bar's own save is what it knows.
TEST_F(EditingTest, TheBarsOwnSaveIsNotAChangeElsewhere) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  EXPECT_FALSE(StoreChangedElsewhere());
  std::strcpy(EditMenuName, "New");
  AddMenu();
  EXPECT_FALSE(StoreChangedElsewhere());
  WriteStore(MenusWithItems({{"Games", {}}}));
  EXPECT_TRUE(StoreChangedElsewhere());
}

}  // namespace
