// A store file without any write permission bit cannot be opened for reading and writing: the
// defaults stand in memory, the file is never altered, and nothing is said about it.
#include <sys/stat.h>

#include <vector>

#include "store/save_report.h"
#include "store/store_file.h"
#include "tests/store/store_fixture.h"

namespace {

// Stores a file with two menus and three records, makes it read-only, and checks that a load shows
// the defaults and that a later save leaves the file as it was. The reporter is a plain function
// that cannot capture a test's state, so it counts in this global, which the test sets to zero
// before use.
int TimesTold = 0;
void CountFailure(const char*) {
  ++TimesTold;
}

class ReadOnlyStoreTest : public StoreFileTest {
 protected:
  void SetUp() override {
    StoreFileTest::SetUp();
    StoreImage image;
    image.AddMenu("Tools");
    image.AddMenu("Games");
    for (int k = 0; k < 3; ++k) image.AddItem(MakeItem("Edit", "EDIT.EXE", k % 2, k + 1));
    // These three settings differ from their defaults (0, 1 and 0), so a value taken from the file
    // would show.
    image.settings.fOnTop = 1;
    image.settings.fInfoBar = 0;
    image.settings.nWarning = 7;
    original_ = image.Bytes();
    WriteStore(original_);
    // Comes after the write, which needs the permission.
    ASSERT_EQ(::chmod(StorePath().c_str(), 0444), 0);
  }
  void TearDown() override {
    ::chmod(StorePath().c_str(), 0644);
    StoreFileTest::TearDown();
  }

  std::vector<unsigned char> original_;
};

TEST_F(ReadOnlyStoreTest, LoadRunsOnTheDefaults) {
  LoadStore();

  for (int s = 0; s < MenuSlots; ++s) EXPECT_EQ(MenuTable[s].bInUse, 0) << "slot " << s;
  EXPECT_EQ(ItemCount, 0);
  EXPECT_EQ(RecordsHeld(), 0);
  EXPECT_EQ(Settings.fOnTop, 0);
  EXPECT_EQ(Settings.fInfoBar, 1);
  EXPECT_EQ(Settings.fPercent, 1);
  EXPECT_EQ(Settings.nWarning, 0);
  EXPECT_EQ(Settings.Slots[7].nType, 5);
  EXPECT_EQ(Settings.Slots[9].nType, -1);
  EXPECT_EQ(StoreBytes(), original_);
}

// A store made read-only (while the bar runs, say) is not written, and each failed save is told.
TEST_F(ReadOnlyStoreTest, ChangesAreNotSavedAndEachSaveIsTold) {
  TimesTold = 0;
  SetSaveFailureReporter(CountFailure);
  LoadStore();
  Settings.fAtBottom = 1;
  MenuTable[0].bInUse = 1;
  ItemTable[0] = std::make_unique<ITEMREC>(MakeItem("New", "NEW.EXE", 0));

  EXPECT_EQ(SaveStore(), 0);
  EXPECT_EQ(SaveStore(), 0);

  EXPECT_EQ(StoreBytes(), original_);
  struct stat info;
  ASSERT_EQ(::stat(StorePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  EXPECT_EQ(TimesTold, 2);
  SetSaveFailureReporter(nullptr);
}

}  // namespace
