// The rules by which the bar follows what is installed: what the application folders offered
// before a change against what they offer after it, applied to a store of the user's.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "importer/installed_follow.h"
#include "store/store_file.h"
#include "store/tables.h"
#include "tests/importer/import_fixture.h"

namespace {

using MenuItem = std::pair<std::string, std::string>;  // menu title, item name

// Applies a change in the application folders to a store and checks what becomes of the user's
// menus. Each test first makes a store, then calls Follow, which lists the offered applications
// before and after the change, loads the store into the program's tables, lets FollowOffered work
// out the difference and saves the file. The results are read back from that file, not from the
// tables. The rule table starts from one store that mixes imported items with the user's own; the
// single tests each build the store they need.
class FollowTest : public ImportTest {
 public:
  // What the changes of the table do to the folders.
  void Write(const std::string& folder, const std::string& file, const std::string& lines) const {
    // Write and Remove are public because the table's lambdas call them from outside the class.
    WriteApp(folder, file, lines);
  }
  void Remove(const std::string& folder, const std::string& file) const {
    std::remove((AppsDir(folder) + "/" + file).c_str());
  }

 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // Both entries exist before any change, so Follow's first look offers them already.
    WriteApp("home", "editor.desktop", "Name=Editor\nCategories=Utility;\n");
    WriteApp("sys1", "paint.desktop", "Name=Paint\nCategories=Graphics;\n");
  }
  std::string Command(const std::string& folder, const std::string& file) const {
    // Built the same way as the command of an imported item, by which such an item is known again.
    return Dos(AppsDir(folder) + "/" + file);
  }
  // The store as the user left it: an imported item, one of the user's own, one the user edited
  // in the import's menu, and the painter put into a menu of the user's.
  void MakeUsersStore() const {
    // MakeStore uses each command as the item's name too, so these items read back under their
    // commands, while items the import adds have the entry's Name. The item ending in " --new" no
    // longer equals the editor's command and so counts as the user's.
    MakeStore({"Accessories", "Work"}, {{"Accessories",
                                         {Command("home", "editor.desktop"), "C:\\BIN\\MINE",
                                          Command("home", "editor.desktop") + " --new"}},
                                        {"Work", {Command("sys1", "paint.desktop")}}});
  }
  // Follows one change: what is offered before it, the change, what is offered after it.
  FollowResult Follow(const std::function<void(FollowTest&)>& change) {
    // Has to be taken before the change runs, as the folders keep no trace of what they offered
    // earlier.
    std::vector<Application> before = OfferedApplications();
    change(*this);
    std::vector<Application> now = OfferedApplications();
    // An expectation rather than an assertion, because googletest's fatal assertions cannot be
    // used in a function that returns a value.
    EXPECT_EQ(ReadStoreFile(Dos(Store()).c_str()), StoreFileRead::Read);
    FollowResult result = FollowOffered(before, now, HomeWorkPath(), UsersMenuTitles());
    // What FollowOffered did reaches the file only here, and ReadBack looks at the file.
    EXPECT_EQ(SaveStoreTo(Dos(Store()).c_str()), 1);
    // The tables outlive this call; emptying them keeps one store's content from reaching the next
    // test or a second Follow in the same one.
    ResetStoreTables();
    return result;
  }
  std::vector<MenuItem> Items() const {
    std::vector<MenuItem> items;
    for (const StoredItem& item : ReadBack().items) items.emplace_back(item.menu, item.name);
    return items;
  }
};

struct FollowCase {
  const char* what;
  // Run between the two looks at the folders, so all it does counts as a single change.
  std::function<void(FollowTest&)> change;
  // Items, not entries or menus; one that moves to another menu counts once in each.
  int added, removed;
  std::vector<std::string> titles;  // the menus afterwards
  std::vector<MenuItem> items;      // the items afterwards, in the file's order
};

// Found by googletest through the argument's type. Without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const FollowCase& c, std::ostream* out) {
  *out << c.what;
}

class FollowRuleTest : public FollowTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowRuleTest, ChangesOnlyWhatTheImportMade) {
  const FollowCase& c = GetParam();
  // Follow reads the store from its file, so the file must be there first.
  MakeUsersStore();
  std::string editor = Command("home", "editor.desktop");
  std::string paint = Command("sys1", "paint.desktop");
  std::vector<MenuItem> expected;
  for (MenuItem item : c.items) {
    // The folder's path is known only at run time, so the table writes @editor and @paint for the
    // commands. Whole names are compared, which is why the edited item has a line of its own.
    if (item.second == "@editor") item.second = editor;
    if (item.second == "@editor --new") item.second = editor + " --new";
    if (item.second == "@paint") item.second = paint;
    expected.push_back(item);
  }
  FollowResult result = Follow(c.change);
  EXPECT_EQ(result.added, c.added) << c.what;
  EXPECT_EQ(result.removed, c.removed) << c.what;
  // The counts could be right while the wrong item went, so the menus and items in the file are
  // compared as well.
  EXPECT_EQ(ReadBack().titles, c.titles) << c.what;
  EXPECT_EQ(Items(), expected) << c.what;
}

// What MakeUsersStore writes, in the file's order: all of Accessories, then Work. Cases in which
// nothing may change expect exactly this.
const std::vector<MenuItem> UsersItems = {{"Accessories", "@editor"},
                                          {"Accessories", "C:\\BIN\\MINE"},
                                          {"Accessories", "@editor --new"},
                                          {"Work", "@paint"}};

// New items stand at the end of the file whichever menu they belong to, so Calc in Accessories
// comes after the painter in Work.
std::vector<MenuItem> UsersItemsAnd(std::vector<MenuItem> more) {
  std::vector<MenuItem> items = UsersItems;
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// An item goes only if its command is still the entry's and it stands in the menu of the entry's
// kind. The editor's therefore leaves Accessories, while the painter, whose kind is Graphics,
// stays in Work even when its file is deleted.
INSTANTIATE_TEST_SUITE_P(
    Changes, FollowRuleTest,
    ::testing::Values(
        FollowCase{"installed: into the menu of its kind, after the user's order",
                   [](FollowTest& t) {
                     // Utility leads to Accessories, which the store already has, so no menu is
                     // made.
                     t.Write("sys2", "calc.desktop", "Name=Calc\nCategories=Utility;\n");
                   },
                   1,
                   0,
                   {"Accessories", "Work"},
                   UsersItemsAnd({{"Accessories", "Calc"}})},
        FollowCase{"installed: a menu of its kind is made",
                   [](FollowTest& t) {
                     // No menu in the store fits Game, so Games is added behind the two that are
                     // there.
                     t.Write("sys2", "chess.desktop", "Name=Chess\nCategories=Game;\n");
                   },
                   1,
                   0,
                   {"Accessories", "Work", "Games"},
                   UsersItemsAnd({{"Games", "Chess"}})},
        FollowCase{"installed but kept out of menus, or for another desktop, or without its "
                   "TryExec program",
                   [](FollowTest& t) {
                     // Each file fails for a reason of its own, so one that slipped through would
                     // show up under its name, A to D.
                     t.Write("sys2", "a.desktop", "Name=A\nNoDisplay=true\n");
                     t.Write("sys2", "b.desktop", "Name=B\nHidden=true\n");
                     t.Write("sys2", "c.desktop", "Name=C\nOnlyShowIn=KDE;\n");
                     t.Write("sys2", "d.desktop", "Name=D\nTryExec=kelvanto-no-such\n");
                   },
                   0,
                   0,
                   {"Accessories", "Work"},
                   UsersItems},
        FollowCase{"removed: its item goes, the user's own and the edited one stay",
                   [](FollowTest& t) { t.Remove("home", "editor.desktop"); },
                   0,
                   1,
                   {"Accessories", "Work"},
                   {{"Accessories", "C:\\BIN\\MINE"},
                    {"Accessories", "@editor --new"},
                    {"Work", "@paint"}}},
        FollowCase{"removed: its item in a menu the user made stays",
                   [](FollowTest& t) { t.Remove("sys1", "paint.desktop"); },
                   0,
                   0,
                   {"Accessories", "Work"},
                   UsersItems},
        FollowCase{"hidden by an update: as removed",
                   [](FollowTest& t) {
                     // The file is still there but no longer offered, and the comparison sees only
                     // what is offered.
                     t.Write("home", "editor.desktop", "Name=Editor\nNoDisplay=true\n");
                   },
                   0,
                   1,
                   {"Accessories", "Work"},
                   {{"Accessories", "C:\\BIN\\MINE"},
                    {"Accessories", "@editor --new"},
                    {"Work", "@paint"}}},
        FollowCase{"rewritten as it was by an upgrade: nothing changes",
                   [](FollowTest& t) {
                     // The files are written anew with the same content, so both looks give the
                     // same applications, whatever the files' times say.
                     t.Write("home", "editor.desktop", "Name=Editor\nCategories=Utility;\n");
                     t.Write("sys1", "paint.desktop", "Name=Paint\nCategories=Graphics;\n");
                   },
                   0,
                   0,
                   {"Accessories", "Work"},
                   UsersItems},
        FollowCase{"another kind: it moves to that kind's menu",
                   [](FollowTest& t) {
                     // The entry is offered both before and after, but under another kind. The old
                     // item is removed and a new one made in Development, hence 1 and 1, and the
                     // new one is called Editor after the entry rather than by its command.
                     t.Write("home", "editor.desktop", "Name=Editor\nCategories=Development;\n");
                   },
                   1,
                   1,
                   {"Accessories", "Work", "Development"},
                   {{"Accessories", "C:\\BIN\\MINE"},
                    {"Accessories", "@editor --new"},
                    {"Work", "@paint"},
                    {"Development", "Editor"}}},
        FollowCase{"a burst: many entries at once, a package's half-written file among them",
                   [](FollowTest& t) {
                     // Written out of order on purpose; the new items are expected in alphabetical
                     // order.
                     for (const char* name : {"zeta", "alpha", "mid"})
                       t.Write("sys2", std::string(name) + ".desktop",
                               "Name=" + std::string(name) + "\nCategories=Utility;\n");
                     // The name does not end in .desktop, so the file is no entry yet.
                     t.Write("sys2", "half.desktop.dpkg-new", "Name=Half\n");
                     // Written and removed within the one change, so neither look sees it.
                     t.Write("sys2", "brief.desktop", "Name=Brief\n");
                     t.Remove("sys2", "brief.desktop");
                   },
                   3,
                   0,
                   {"Accessories", "Work"},
                   UsersItemsAnd({{"Accessories", "alpha"},
                                  {"Accessories", "mid"},
                                  {"Accessories", "zeta"}})}));

// What the user took out of the menus stays out when something else is installed.
TEST_F(FollowTest, AnItemTheUserDeletedIsNotMadeAgain) {
  // The editor and the painter are offered before and after but are missing from this store, as if
  // the user had deleted them. Only the difference between the two looks is applied, so Calc alone
  // is added.
  MakeStore({"Accessories"}, {{"Accessories", {"C:\\BIN\\MINE"}}});
  FollowResult result = Follow(
      [](FollowTest& t) { t.Write("sys2", "calc.desktop", "Name=Calc\nCategories=Utility;\n"); });
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(Items(),
            (std::vector<MenuItem>{{"Accessories", "C:\\BIN\\MINE"}, {"Accessories", "Calc"}}));
}

// The menus the user made take no new menu's place beyond the nine, and the items stop at the
// table's limit.
TEST_F(FollowTest, TheLimitsHold) {
  std::vector<std::string> nine;
  // Fills all nine places, so the Games menu that Chess needs would be the tenth. The item is then
  // left out rather than put into another menu.
  for (int k = 1; k <= 9; ++k) nine.push_back("M" + std::to_string(k));
  MakeStore(nine, {});
  FollowResult result = Follow(
      [](FollowTest& t) { t.Write("sys2", "chess.desktop", "Name=Chess\nCategories=Game;\n"); });
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(ReadBack().titles, nine);

  std::vector<std::string> commands;
  // Fills the item table to its last slot. The Accessories menu that Calc needs is there this
  // time, so only the item limit can keep it out; Chess is offered in both looks by now and plays
  // no part.
  for (int k = 0; k < ItemSlots; ++k) commands.push_back("C:\\BIN\\P" + std::to_string(k));
  MakeStore({"Accessories"}, {{"Accessories", commands}});
  result = Follow(
      [](FollowTest& t) { t.Write("sys2", "calc.desktop", "Name=Calc\nCategories=Utility;\n"); });
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(ReadBack().items.size(), std::size_t(ItemSlots));
}

// The import's menu in another language's spelling is found again.
TEST_F(FollowTest, TheImportsMenuIsFoundUnderEitherSpelling) {
  std::string dir = dir_.File("sys2/desktop-directories");
  ::mkdir(dir.c_str(), 0755);
  // Gives the Utility menu a German name beside the English one. The stream is a temporary, so the
  // file is complete before Follow runs.
  std::ofstream(dir + "/lxde-utility.directory")
      << "[Desktop Entry]\nName=Accessories\nName[de]=Zubeh\xC3\xB6r\nType=Directory\n";
  // Set before Follow, so that the menu's title is looked up in German while the store made below
  // has the English one.
  SetEnv("LC_ALL", "de_DE.UTF-8");
  MakeStore({"Accessories"}, {});
  Follow(
      [](FollowTest& t) { t.Write("sys2", "calc.desktop", "Name=Calc\nCategories=Utility;\n"); });
  // A second title here would mean that the import had not recognised its own menu and had made
  // another in German.
  EXPECT_EQ(ReadBack().titles, std::vector<std::string>{"Accessories"});
  EXPECT_EQ(Items(), (std::vector<MenuItem>{{"Accessories", "Calc"}}));
}

}  // namespace
