// The store under faults: a full disk at a save and at the first start, files too short for
// their header, and things of the store's name that are not files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/save_report.h"
#include "store/store_file.h"
#include "tests/store/store_fixture.h"
#include "tests/support/dir_names.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/small_file_system.h"

namespace {

std::vector<std::string>& Told() {
  static std::vector<std::string> paths;
  return paths;
}

void RecordFailure(const char* path) {
  Told().push_back(path);
}

std::vector<unsigned char> DefaultStore() {
  StoreImage image;
  // The clock's two slots hold type 0, the gauges the first six types, the two spare slots none.
  const std::int16_t types[GaugeSlots] = {0, 0, 0, 1, 2, 3, 4, 5, -1, -1};
  for (int g = 0; g < GaugeSlots; ++g) image.settings.Slots[g].nType = types[g];
  image.settings.fInfoBar = 1;
  image.settings.fPercent = 1;
  return image.Bytes();
}

void ExpectDefaultsInMemory() {
  for (int s = 0; s < MenuSlots; ++s) EXPECT_EQ(MenuTable[s].bInUse, 0) << "slot " << s;
  EXPECT_EQ(ItemCount, 0);
  EXPECT_EQ(RecordsHeld(), 0);
  EXPECT_EQ(Settings.fInfoBar, 1);
  EXPECT_EQ(Settings.Slots[4].nType, 2);
  EXPECT_EQ(Settings.Slots[9].nType, -1);
}

// The program directory on a file system of a few pages.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk_.Mounted()) GTEST_SKIP() << disk_.SkipReason();
    ASSERT_TRUE(SetProgramDirTo(disk_.Path()));
    ResetStoreTables();
    Told().clear();
    SetSaveFailureReporter(RecordFailure);
  }
  void TearDown() override {
    SetSaveFailureReporter(nullptr);
    ResetStoreTables();
  }
  std::string StorePath() const { return disk_.File("KELVANTO.STP"); }
  std::string DosStorePath() const { return std::string(ProgramDir) + "KELVANTO.STP"; }

  SmallFileSystem disk_;
};

TEST_F(FullDisk, ASaveLeavesTheOldFileAndEachFailureIsTold) {
  StoreImage image;
  image.AddMenu("Tools");
  const char* names[] = {"F", "E", "D", "C", "B", "A"};
  for (int k = 0; k < 6; ++k) image.AddItem(MakeItem(names[k], "x.exe", 0, k + 1));
  image.settings.fSort = 1;
  const std::vector<unsigned char> old = image.Bytes();
  WriteBytes(StorePath(), old);
  LoadStore();
  for (int k = 6; k < 16; ++k) ItemTable[k] = std::make_unique<ITEMREC>(MakeItem("N", "n.exe", 0));
  disk_.FillUp();

  SaveStore();
  SaveStore();

  EXPECT_EQ(ReadBytes(StorePath()), old);
  EXPECT_EQ(NamesIn(disk_.Path()), (std::vector<std::string>{"FILLER", "KELVANTO.STP"}));
  EXPECT_EQ(RecordsHeld(), 16) << "the tables in memory stay as they are";
  EXPECT_EQ(Told(), (std::vector<std::string>{DosStorePath(), DosStorePath()}));

  disk_.MakeRoom();
  SaveStore();
  EXPECT_EQ(WordAt(ReadBytes(StorePath()), 2726), 16);
  EXPECT_EQ(ReadBytes(StorePath()).size(), 3124u + 16 * 344);
  EXPECT_EQ(Told().size(), 2u);

  disk_.FillUp();
  Settings.fOnTop = 1;
  SaveStore();
  EXPECT_EQ(Told().size(), 3u) << "told again after a save that succeeded";
}

TEST_F(FullDisk, TheFirstStartRunsOnTheDefaultsAndLeavesNoEmptyFile) {
  disk_.FillUp();

  LoadStore();

  ExpectDefaultsInMemory();
  EXPECT_EQ(NamesIn(disk_.Path()), std::vector<std::string>{"FILLER"});
  EXPECT_EQ(Told(), std::vector<std::string>{DosStorePath()});

  disk_.MakeRoom();
  LoadStore();
  EXPECT_EQ(ReadBytes(StorePath()), DefaultStore());
}

using DamagedStore = StoreFileTest;

// A file too short for the menu table and the settings block is made again with the defaults.
TEST_F(DamagedStore, AFileShorterThanItsHeaderIsMadeAgainWithTheDefaults) {
  for (std::size_t size : {std::size_t(0), std::size_t(1000), std::size_t(3123)}) {
    SCOPED_TRACE(size);
    ResetStoreTables();
    StoreImage image;
    for (int k = 0; k < 20; ++k) image.AddMenu(("M" + std::to_string(k)).c_str());
    std::vector<unsigned char> bytes = image.Bytes();
    bytes.resize(size);
    WriteStore(bytes);

    LoadStore();

    ExpectDefaultsInMemory();
    EXPECT_EQ(StoreBytes(), DefaultStore());
  }
}

// Things of the store's name that are not regular files. Those that count as no file are
// replaced by a store of the defaults (a link to no regular file is not followed); the others
// are left alone. None blocks the load.
struct ThingCase {
  const char* label;
  Thing thing;
  bool replaced;
};

const ThingCase kThingCases[] = {
    {"Fifo", Thing::Fifo, true},
    {"Directory", Thing::Directory, false},
    {"LinkToDevZero", Thing::LinkToDevZero, true},
    {"DanglingLink", Thing::DanglingLink, true},
    {"Unreadable", Thing::Unreadable, false},
};

class NotAStore : public StoreFileTest, public ::testing::WithParamInterface<ThingCase> {
 protected:
  void TearDown() override {
    ::chmod(StorePath().c_str(), 0644);
    SetSaveFailureReporter(nullptr);
    StoreFileTest::TearDown();
  }
};

TEST_P(NotAStore, RunsOnTheDefaultsWithoutWaiting) {
  const ThingCase& c = GetParam();
  const std::string path = StorePath();
  StoreImage image;
  image.AddMenu("Tools");
  const std::vector<unsigned char> bytes = image.Bytes();
  ASSERT_TRUE(MakeThing(path, c.thing, std::string(bytes.begin(), bytes.end())));
  struct stat before;
  ASSERT_EQ(::lstat(path.c_str(), &before), 0);
  Told().clear();
  SetSaveFailureReporter(RecordFailure);

  LoadStore();
  Settings.fOnTop = 1;
  SaveStore();

  ExpectDefaultsInMemory();
  // The one left alone is a save that failed, and is told.
  EXPECT_EQ(Told().size(), c.replaced ? 0u : 1u);
  struct stat after;
  ASSERT_EQ(::lstat(path.c_str(), &after), 0);
  if (c.replaced) {
    EXPECT_TRUE(S_ISREG(after.st_mode));
    std::vector<unsigned char> expected = DefaultStore();
    expected[2716] = 1;  // fOnTop, saved
    EXPECT_EQ(StoreBytes(), expected);
  } else {
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
  EXPECT_FALSE(FileExists(dir_.File("nowhere")));
}

INSTANTIATE_TEST_SUITE_P(Things, NotAStore, ::testing::ValuesIn(kThingCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
