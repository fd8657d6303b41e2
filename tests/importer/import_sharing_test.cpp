// Another program saves the store while kvimport reads the applications: kvimport takes that
// store up and adds its items to it, under the store's lock, instead of writing over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "tests/importer/import_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/held_dir_lock.h"
#include "tests/support/store_image.h"

namespace {

using SharingTest = ImportTest;

TEST_F(SharingTest, AStoreSavedDuringTheScanIsKept) {
  MakeStore({"Work"}, {{"Work", {"C:\\BIN\\A"}}});
  WriteApp("sys1", "draw.desktop", "Name=Drawing\nCategories=Graphics;\n");
  HeldDirLock otherSave(dir_.Path());
  ASSERT_TRUE(otherSave.Held());

  RunOutcome run;
  std::thread import([&] { run = Import(); });
  // kvimport has read the store and the entries and waits for the lock: the other program's
  // save lands now.
  bool waiting = otherSave.WaitForAnotherOpener();
  // Written as bytes: the tables are kvimport's meanwhile.
  StoreImage other;
  other.AddMenu(0, "Work");
  other.AddMenu(1, "Games");
  other.AddItem("C:\\BIN\\A", "C:\\BIN\\A", 0);
  other.AddItem("C:\\BIN\\CHESS", "C:\\BIN\\CHESS", 1);
  WriteBytes(Store(), other.Bytes());
  otherSave.Release();
  import.join();
  ASSERT_TRUE(waiting) << "kvimport never waited for the lock";

  EXPECT_EQ(run.status, 0) << run.err;
  StoredMenus menus = ReadBack();
  EXPECT_NE(std::find(menus.titles.begin(), menus.titles.end(), "Games"), menus.titles.end());
  auto named = [&](const char* name) {
    return std::count_if(menus.items.begin(), menus.items.end(),
                         [&](const StoredItem& item) { return item.name == name; });
  };
  EXPECT_EQ(named("C:\\BIN\\CHESS"), 1);
  EXPECT_EQ(named("Drawing"), 1);
}

}  // namespace
