// The bar's limits hold: at most nine menus of the user's and 200 items. What does not fit is
// listed under its menu's title, and nothing of it is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importer/import_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

// Five entries for four menus: Drawing for Graphics, Browser and Chat for Internet, Panel for
// Settings, and Loner, without a category, for Other. The expected counts in the tests below rest
// on these.
class LimitsTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    WriteApp("sys1", "draw.desktop", "Name=Drawing\nCategories=Graphics;\n");
    WriteApp("sys1", "browser.desktop", "Name=Browser\nCategories=Network;\n");
    WriteApp("sys1", "chat.desktop", "Name=Chat\nCategories=Network;\n");
    WriteApp("sys1", "panel.desktop", "Name=Panel\nCategories=Settings;\n");
    WriteApp("sys1", "loner.desktop", "Name=Loner\n");
  }

  // The command line an import gives a sys1 entry: the DOS path of the .desktop file itself, not
  // its Exec line. An item made with it counts as that entry being there already.
  std::string Command(const std::string& file) const { return Dos(AppsDir("sys1") + "/" + file); }

  // Gives M1, M2 and so on, none of which is the title of a kind, so these menus take up slots
  // without being filled.
  static std::vector<std::string> Titles(int n) {
    std::vector<std::string> titles;
    for (int k = 1; k <= n; ++k) titles.push_back("M" + std::to_string(k));
    return titles;
  }

  static std::vector<std::string> Names(const StoredMenus& stored) {
    std::vector<std::string> names;
    for (const StoredItem& item : stored.items) names.push_back(item.name);
    return names;
  }
};

TEST_F(LimitsTest, MenusAreMadeUpToNine) {
  // Seven menus leave two slots. Graphics and Internet take them, being first in the order of the
  // kinds, and Settings and Other go without.
  MakeStore(Titles(7), {});
  RunOutcome run = Import();
  ASSERT_EQ(run.status, 0) << run.err;
  StoredMenus stored = ReadBack();
  std::vector<std::string> titles = Titles(7);
  titles.push_back("Graphics");
  titles.push_back("Internet");
  EXPECT_EQ(stored.titles, titles);
  EXPECT_EQ(Names(stored), (std::vector<std::string>{"Drawing", "Browser", "Chat"}));
  // Entries left out are listed by the host path of their file, not by its DOS form, so the text
  // is built from AppsDir.
  EXPECT_NE(run.out.find("Not added, no room for another menu (at most 9 on the bar):\n"
                         "  \"Settings\":\n"
                         "    Panel  " +
                         AppsDir("sys1") +
                         "/panel.desktop\n"
                         "  \"Other\":\n"
                         "    Loner  " +
                         AppsDir("sys1") + "/loner.desktop\n"),
            std::string::npos)
      << run.out;
}

TEST_F(LimitsTest, AtNineMenusOneOfTheSameTitleIsStillFilled) {
  std::vector<std::string> titles = Titles(8);
  // Other comes last among the kinds, after three that find no slot. It is filled all the same, so
  // a kind that is turned away must not end the pass over the rest.
  titles.push_back("Other");
  MakeStore(titles, {});
  RunOutcome run = Import();
  ASSERT_EQ(run.status, 0) << run.err;
  StoredMenus stored = ReadBack();
  EXPECT_EQ(stored.titles, titles);
  EXPECT_EQ(Names(stored), (std::vector<std::string>{"Loner"}));
  EXPECT_EQ(stored.items[0].menu, "Other");
  EXPECT_NE(run.out.find("  \"Graphics\":\n    Drawing"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  \"Internet\":\n    Browser  " + AppsDir("sys1") +
                         "/browser.desktop\n    Chat"),
            std::string::npos)
      << run.out;
}

TEST_F(LimitsTest, ItemsAreAddedUpTo200InAll) {
  std::vector<std::string> commands;
  // 196 made-up commands and Chat's make 197 items in Work; Chat again in Internet makes 198,
  // which leaves room for two. Only the copy in Internet counts as Chat being in its menu.
  for (int k = 0; k < 196; ++k) commands.push_back("C:\\BIN\\P" + std::to_string(k));
  commands.push_back(Command("chat.desktop"));
  MakeStore({"Work", "Internet"}, {{"Work", commands}, {"Internet", {Command("chat.desktop")}}});
  RunOutcome run = Import();
  ASSERT_EQ(run.status, 0) << run.err;
  StoredMenus stored = ReadBack();
  ASSERT_EQ(stored.items.size(), 200u);
  // Settings and Other have no item that fits, so no empty menus are made for them although slots
  // are free.
  EXPECT_EQ(stored.titles, (std::vector<std::string>{"Work", "Internet", "Graphics"}));
  // Records follow the order of the kinds and not that of the slots: Drawing in the new third menu
  // is number 199, and Browser in the older Internet menu is 200.
  EXPECT_EQ(stored.items[198],
            (StoredItem{"Graphics", "Drawing", Command("draw.desktop"), HomeWorkPath(), 0, 199}));
  EXPECT_EQ(stored.items[199], (StoredItem{"Internet", "Browser", Command("browser.desktop"),
                                           HomeWorkPath(), 0, 200}));
  // The five entries are two added, one already there, and Panel and Loner without room.
  EXPECT_NE(run.out.find("Added 2 items from 5 entries: 1 in their menus already"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Not added, no room for more items (at most 200 in all):\n"
                         "  \"Settings\":\n    Panel  " +
                         AppsDir("sys1") + "/panel.desktop\n  \"Other\":\n    Loner"),
            std::string::npos)
      << run.out;
}

TEST_F(LimitsTest, AFullStoreIsLeftAsItWas) {
  std::vector<std::string> commands;
  for (int k = 0; k < 200; ++k) commands.push_back("C:\\BIN\\P" + std::to_string(k));
  MakeStore({"Work"}, {{"Work", commands}});
  std::vector<unsigned char> before = ReadBytes(Store());
  RunOutcome run = Import();
  // Running out of room is not a failure: the status is 0, and the entries are listed instead.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Store()), before);
  EXPECT_NE(run.out.find("Added 0 items"), std::string::npos) << run.out;
  for (const char* name : {"Drawing", "Browser", "Chat", "Panel", "Loner"}) {
    // The four blanks before and two after the name match an item's line in the list, not the name
    // just anywhere in the output.
    EXPECT_NE(run.out.find(std::string("    ") + name + "  "), std::string::npos) << name;
  }
}

}  // namespace
