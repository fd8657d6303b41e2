// The bar following what is installed: an application written into an application folder
// comes into the menu of its kind through the one change of the store, another program's change
// to the store kept; while a dialog or a popup of the bar is open nothing changes, and the bar
// says so, to be asked again once it has closed.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/installs_follower.h"
#include "shell/shell_values.h"
#include "shell/store_take_up.h"
#include "store/store_file.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

class InstallsFollowTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    ::mkdir(dir_.File("data").c_str(), 0755);
    ::mkdir(apps_.c_str(), 0755);
    SetStoreTakeUp(TakeUpStore);
    WriteStore(Store("Accessories"));
    bar_ = CreateBar();
    ASSERT_NE(bar_, 0);
    RememberInstalledApplications();
  }
  void TearDown() override {
    SetStoreTakeUp(nullptr);
    BarTest::TearDown();
  }
  StoreImage Store(const char* otherTitle) const {
    StoreImage image;
    image.AddMenu(0, "Accessories");
    image.AddMenu(1, otherTitle);
    image.AddItem("Mine", "C:\\BIN\\MINE", 0);
    return image;
  }
  void Install() const {
    std::ofstream(apps_ + "/calc.desktop")
        << "[Desktop Entry]\nType=Application\nName=Calc\nExec=calc\nCategories=Utility;\n";
  }
  LRESULT Follow() const { return SendMessage(bar_, WM_INSTALLSCHANGED, 0, 0); }
  static std::vector<std::string> Accessories() {
    std::vector<std::string> names;
    for (const MenuEntry& entry : EntriesOf(MenuTable[0].hMenu)) names.push_back(entry.text);
    return names;
  }

  std::string apps_ = dir_.File("data/applications");
  ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.File("data")};
  ScopedEnv dataDirs_{"XDG_DATA_DIRS", dir_.File("none")};
  ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", ""};
  ScopedEnv language_{"LC_ALL", "C.UTF-8"};
  HWND bar_ = 0;
};

TEST_F(InstallsFollowTest, AnInstalledApplicationJoinsItsMenuKeepingAnotherProgramsChange) {
  Install();
  WriteStore(Store("Renamed elsewhere"));
  EXPECT_EQ(Follow(), 0);
  EXPECT_EQ(Accessories(), (std::vector<std::string>{"Mine", "Calc"}));
  EXPECT_EQ(std::string(MenuTable[1].szName), "Renamed elsewhere");
  // The file holds it: the store read afresh shows the same.
  ResetStoreTables();
  LoadStore();
  EXPECT_EQ(std::string(MenuTable[1].szName), "Renamed elsewhere");
  ASSERT_EQ(RecordsHeld(), 2);
  EXPECT_EQ(std::string(ItemTable[1]->szName), "Calc");
}

TEST_F(InstallsFollowTest, NothingChangesUnderADialogOrAPopup) {
  Install();
  LRESULT underDialog = -1;
  user_.Then([&] { underDialog = Follow(); });
  user_.ThenPressEscape();
  SendMessage(bar_, WM_COMMAND, IDM_ABOUT, 0);
  EXPECT_EQ(underDialog, 1);
  EXPECT_EQ(Accessories(), std::vector<std::string>{"Mine"});

  SendMessage(bar_, WM_ENTERMENULOOP, FALSE, 0);
  EXPECT_EQ(Follow(), 1);
  EXPECT_EQ(Accessories(), std::vector<std::string>{"Mine"});
  SendMessage(bar_, WM_EXITMENULOOP, FALSE, 0);

  EXPECT_EQ(Follow(), 0);
  EXPECT_EQ(Accessories(), (std::vector<std::string>{"Mine", "Calc"}));
}

}  // namespace
