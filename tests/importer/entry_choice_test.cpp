// What an item takes from its entry: its name as a menu line shows it, cut to its field, and the
// entry's own path as its command line.
#include "importer/entry_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "importer/main_categories.h"
#include "tests/importer/import_fixture.h"

namespace {

// Checks what ChooseEntry makes of one desktop file, and which menu a list of categories leads to.
// The item and own-entry tables write a real file into the fixture's sys1 folder, pass its id and
// path to ChooseEntry and compare the Skip value that comes back; the item table also reads the
// Application filled in on the way. The category table needs no files: it splits a string and
// sends the parts through MenuKindOf and MenuTitle.
struct NameCase {
  const char* what;
  // Goes into the file behind "Name=" as it is, so a \\n in the table is a backslash and an n
  // there, and turning it into a blank is left to the code under test.
  std::string name;
  std::string item;
};

class ItemNameTest : public ImportTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ItemNameTest, ShowsTheNameAsItStands) {
  WriteApp("sys1", "app.desktop", "Name=" + GetParam().name + "\n");
  Application app;
  // An assertion that ends the test, since the fields of app say nothing about the name rules
  // unless the entry was taken.
  ASSERT_EQ(ChooseEntry({"app.desktop", AppsDir("sys1") + "/app.desktop"}, {}, app), Skip::Taken)
      << GetParam().what;
  EXPECT_EQ(app.name, GetParam().item) << GetParam().what;
  // The command is the DOS form of the entry file's own path, not the file's Exec line.
  EXPECT_EQ(app.command, Dos(AppsDir("sys1") + "/app.desktop"));
  // The entry written above names no categories, which leads to OtherMenu.
  EXPECT_EQ(app.kind, OtherMenu);
}

// One byte short of the longest name, 80 bytes. A79 + "bc" keeps the b and loses the c; a two-byte
// character or a doubled ampersand would need 81, so both of its bytes go and 79 remain. With 78
// letters the doubled ampersand ends at exactly 80 and stays.
const std::string A79(79, 'a');

INSTANTIATE_TEST_SUITE_P(
    Names, ItemNameTest,
    ::testing::Values(NameCase{"plain", "Text Editor", "Text Editor"},
                      NameCase{"an ampersand is no mnemonic mark", "Print & Scan", "Print && Scan"},
                      NameCase{"two of them", "A&&B", "A&&&&B"},
                      NameCase{"line breaks and tabs become blanks", "One\\ntwo\\tthree",
                               "One two three"},
                      NameCase{"cut at the field", A79 + "bc", A79 + "b"},
                      NameCase{"never inside a character", A79 + "\xC3\xA9", A79},
                      NameCase{"never between a doubled ampersand", A79 + "&", A79},
                      NameCase{"a doubled ampersand that fits", std::string(78, 'a') + "&",
                               std::string(78, 'a') + "&&"}));

// The bar's own entries are never items: by their id, or by the program they start.
struct OwnCase {
  const char* what;
  // Serves as the file's name under sys1 and as the id given to ChooseEntry, so the two agree as
  // they do for an entry lying directly in an applications folder.
  const char* id;
  const char* lines;  // after [Desktop Entry] and Type=Application
  // Skip::Taken marks the near misses, which must become items like any other program.
  Skip expected;
};

class OwnEntryTest : public ImportTest, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(OwnEntryTest, IsLeftOut) {
  const OwnCase& c = GetParam();
  // The header is spelled out here so that the Exec line of the case is the one that gets judged.
  WriteEntry("sys1", c.id, std::string("[Desktop Entry]\nType=Application\n") + c.lines);
  Application app;
  EXPECT_EQ(ChooseEntry({c.id, AppsDir("sys1") + "/" + c.id}, {}, app), c.expected) << c.what;
}

// An id counts only as a whole: kelvanto.desktop is left out even when it starts sh, while
// kelvanto-tools.desktop is taken. Of the Exec line only the last path part of the program itself
// counts, with quotes honoured around a blank, so kvmainly, xterm -e kvmain and /opt/kvmain/tool
// are all taken.
INSTANTIATE_TEST_SUITE_P(
    OwnEntries, OwnEntryTest,
    ::testing::Values(
        OwnCase{"the bar's menu entry as installed", "kelvanto.desktop",
                "Name=Kelvanto\nExec=kvmain\nTryExec=kvmain\nCategories=Utility;\n",
                Skip::OwnEntry},
        OwnCase{"its id, whatever it starts", "kelvanto.desktop", "Name=K\nExec=sh\n",
                Skip::OwnEntry},
        OwnCase{"kvmain by its path, with options, under another id", "my-bar.desktop",
                "Name=My Bar\nExec=/usr/local/bin/kvmain --replace %U\n", Skip::OwnEntry},
        OwnCase{"kvmain quoted", "quoted.desktop", "Name=Q\nExec=\"/opt/my bar/kvmain\"\n",
                Skip::OwnEntry},
        OwnCase{"the session entry", "kelvanto-session.desktop",
                "Name=Kelvanto\nExec=/usr/bin/kelvanto-session\nDesktopNames=Kelvanto\n",
                Skip::OwnEntry},
        OwnCase{"a program whose name begins so", "kvmainly.desktop", "Name=M\nExec=kvmainly\n",
                Skip::Taken},
        OwnCase{"kvmain as another program's argument", "term.desktop",
                "Name=T\nExec=xterm -e kvmain\n", Skip::Taken},
        OwnCase{"kvmain as a folder", "tool.desktop", "Name=T\nExec=/opt/kvmain/tool\n",
                Skip::Taken},
        OwnCase{"another id that holds the bar's name", "kelvanto-tools.desktop",
                "Name=T\nExec=tool\n", Skip::Taken}));

struct KindCase {
  // Each category needs its closing semicolon, because the splitting loop drops whatever follows
  // the last one.
  const char* categories;
  const char* title;
};

class MenuKindTest : public ::testing::TestWithParam<KindCase> {};

// The first main category listed decides, whatever its place among the menus.
TEST_P(MenuKindTest, FirstMainCategoryListed) {
  std::vector<std::string> categories;
  std::string list = GetParam().categories;
  // Cuts one category per round and then erases it with its semicolon. "Utility;Development;"
  // gives Utility, then Development, and ends when no semicolon is left; an empty string gives an
  // empty list.
  for (std::size_t at; (at = list.find(';')) != std::string::npos; list.erase(0, at + 1)) {
    categories.push_back(list.substr(0, at));
  }
  EXPECT_STREQ(MenuTitle(MenuKindOf(categories)), GetParam().title) << GetParam().categories;
}

// "Utility;Development;" goes to Accessories because Utility comes first. Names that are no main
// category lead to Other when nothing else is listed, and case matters, so "network;" is Other
// too.
INSTANTIATE_TEST_SUITE_P(
    Categories, MenuKindTest,
    ::testing::Values(KindCase{"AudioVideo;", "Multimedia"},
                      KindCase{"Development;", "Development"}, KindCase{"Education;", "Education"},
                      KindCase{"Game;", "Games"}, KindCase{"Graphics;", "Graphics"},
                      KindCase{"Network;", "Internet"}, KindCase{"Office;", "Office"},
                      KindCase{"Science;", "Science"}, KindCase{"Settings;", "Settings"},
                      KindCase{"System;", "System"}, KindCase{"Utility;", "Accessories"},
                      KindCase{"", "Other"}, KindCase{"GTK;Qt;TextEditor;", "Other"},
                      KindCase{"Utility;Development;", "Accessories"},
                      KindCase{"Audio;Video;AudioVideo;Player;", "Multimedia"},
                      KindCase{"network;", "Other"}));

}  // namespace
