// Another program replaced the store after the bar loaded it: each operation is made on the
// file as it is then, with the menu or item it was given found again by its title and record;
// where that one is gone nothing is changed and the user is told.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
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

// The once-a-second check reads the file only when its stamp says it may have changed.
int storeReads = 0;

UINT CountedRead(const char* path, char* buffer, UINT room) {
  ++storeReads;
  return ReadStoreFile(path, buffer, room);
}

class StoreStampTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    storeReads = 0;
    SetStoreReader(CountedRead);
  }
  void TearDown() override {
    SetStoreReader(nullptr);
    EditingTest::TearDown();
  }

  struct stat Look() const {
    struct stat st {};
    EXPECT_EQ(::stat(StorePath().c_str(), &st), 0);
    return st;
  }
  // Until the file's last change lies far enough back for its stamp to tell.
  void WaitTillStampSettles() const {
    const struct stat st = Look();
    auto changed = std::chrono::system_clock::time_point(
        std::chrono::seconds(st.st_ctim.tv_sec) + std::chrono::nanoseconds(st.st_ctim.tv_nsec));
    std::this_thread::sleep_until(changed + std::chrono::nanoseconds(StoreStampSettleNs) +
                                  std::chrono::milliseconds(50));
  }
  // Bytes of the same length as the file's, another menu title in the first slot.
  std::vector<unsigned char> SameLengthOther() const {
    std::vector<unsigned char> bytes = StoreBytes();
    EXPECT_GT(bytes.size(), 0u);
    bytes[offsetof(MENUREC, szName)] ^= 0x20;
    return bytes;
  }
  // Another writer's change that keeps the size and puts the old times back, as `touch -d`
  // would: written over in place, or put in place by a rename.
  void WriteAsAnotherProgram(const std::vector<unsigned char>& bytes, bool inPlace) const {
    const struct stat before = Look();
    std::string target = inPlace ? StorePath() : StorePath() + ".new";
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    ASSERT_EQ(::close(fd), 0);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), times, 0), 0);
    if (!inPlace) {
      ASSERT_EQ(std::rename(target.c_str(), StorePath().c_str()), 0);
    }
    const struct stat after = Look();
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
};

// A stamp fresh from a write cannot tell a second write within the same step of the file clock,
// so the file is read at each check until its stamp has settled, and then no more.
TEST_F(StoreStampTest, AnUnchangedStoreIsNotReadAgainOnceItsStampHasSettled) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  EXPECT_FALSE(StoreChangedElsewhere());
  EXPECT_FALSE(StoreChangedElsewhere());
  EXPECT_EQ(storeReads, 2);

  WaitTillStampSettles();
  EXPECT_FALSE(StoreChangedElsewhere());
  EXPECT_EQ(storeReads, 3);
  for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(StoreChangedElsewhere());
  EXPECT_EQ(storeReads, 3);
}

struct ForeignWriteCase {
  const char* name;
  bool inPlace;
};

class ForeignWriteTable : public StoreStampTest,
                          public testing::WithParamInterface<ForeignWriteCase> {};

// Size and write time kept: the change time (and a rename's new file) still tell.
TEST_P(ForeignWriteTable, IsSeenThoughSizeAndWriteTimeStay) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  WaitTillStampSettles();
  EXPECT_FALSE(StoreChangedElsewhere());
  EXPECT_FALSE(StoreChangedElsewhere());
  ASSERT_EQ(storeReads, 1) << "the settled stamp should have spared the second read";

  WriteAsAnotherProgram(SameLengthOther(), GetParam().inPlace);
  EXPECT_TRUE(StoreChangedElsewhere());
  EXPECT_TRUE(StoreChangedElsewhere());
}

INSTANTIATE_TEST_SUITE_P(StoreStamp, ForeignWriteTable,
                         testing::Values(ForeignWriteCase{"InPlace", true},
                                         ForeignWriteCase{"ByRename", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bar's own save and another program's write within moments of it, in place and with the
// save's times put back: the save's stamp is too young to be trusted.
TEST_F(StoreStampTest, AChangeRightAfterTheBarsOwnSaveIsSeen) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  WaitTillStampSettles();
  EXPECT_FALSE(StoreChangedElsewhere());

  std::strcpy(EditMenuName, "New");
  AddMenu();
  EXPECT_FALSE(StoreChangedElsewhere());
  WriteAsAnotherProgram(SameLengthOther(), true);
  EXPECT_TRUE(StoreChangedElsewhere());
}

// What the bar remembers anew is compared with the file again, whatever the file's stamp.
TEST_F(StoreStampTest, BytesRememberedAnewAreComparedAgain) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  WaitTillStampSettles();
  EXPECT_FALSE(StoreChangedElsewhere());

  std::vector<unsigned char> other = SameLengthOther();
  RememberStoreBytes(other.data(), int(other.size()));
  EXPECT_TRUE(StoreChangedElsewhere());
  std::vector<unsigned char> same = StoreBytes();
  RememberStoreBytes(same.data(), int(same.size()));
  EXPECT_FALSE(StoreChangedElsewhere());
}

// File times on a coarse clock: two writes within one of its steps leave one stamp. The stamp
// here comes from a clock of the test's own, one step of which is a whole second, so the rule
// is tried whatever this machine's file times are.
FILESTAMP coarseStamp{};

BOOL CoarseStamp(LPCSTR, FILESTAMP* stamp) {
  *stamp = coarseStamp;
  return TRUE;
}

class CoarseClockTest : public StoreStampTest {
 protected:
  static constexpr long long Second = 1000000000;
  void SetUp() override {
    StoreStampTest::SetUp();
    SetStoreStamper(CoarseStamp);
  }
  void TearDown() override {
    SetStoreStamper(nullptr);
    StoreStampTest::TearDown();
  }
  // The file last changed at the start of second 100, its stamp taken `since` later.
  void StampTaken(long long since) {
    coarseStamp = FILESTAMP{
        1, 2, std::int64_t(StoreBytes().size()), 100 * Second, 100 * Second, 100 * Second + since};
  }
};

// A stamp taken within the settle time of the file's last change vouches for nothing: a second
// write in the same step, of the same size, is still read and seen.
TEST_F(CoarseClockTest, AYoungStampDoesNotSpareTheRead) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  StampTaken(StoreStampSettleNs / 2);
  EXPECT_FALSE(StoreChangedElsewhere());

  WriteAsAnotherProgram(SameLengthOther(), true);
  EXPECT_TRUE(StoreChangedElsewhere());
  EXPECT_EQ(storeReads, 2);
}

// Once the stamp lies past the settle time, a file that read the same is not read again while
// its stamp stays; a new stamp is read again.
TEST_F(CoarseClockTest, ASettledStampSparesTheReadUntilItChanges) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  StampTaken(StoreStampSettleNs + Second);
  EXPECT_FALSE(StoreChangedElsewhere());
  for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(StoreChangedElsewhere());
  EXPECT_EQ(storeReads, 1);

  WriteAsAnotherProgram(SameLengthOther(), true);
  coarseStamp.changedNs += Second;
  coarseStamp.takenNs += 2 * StoreStampSettleNs;
  EXPECT_TRUE(StoreChangedElsewhere());
  EXPECT_EQ(storeReads, 2);
}

}  // namespace
