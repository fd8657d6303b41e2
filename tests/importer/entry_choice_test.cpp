// What an item takes from its entry: its name as a menu line shows it, cut to its field, and the
// entry's own path as its command line.
#include "importer/entry_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "importer/main_categories.h"
#include "tests/importer/import_fixture.h"

namespace {

// name is the raw text after Name=, escapes included; item is what the menu line gets.
struct NameCase {
  const char* what;
  std::string name;
  std::string item;
};

// ImportTest already is a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in testing::Test twice.
class ItemNameTest : public ImportTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ItemNameTest, ShowsTheNameAsItStands) {
  WriteApp("sys1", "app.desktop", "Name=" + GetParam().name + "\n");
  Application app;
  ASSERT_EQ(ChooseEntry({"app.desktop", AppsDir("sys1") + "/app.desktop"}, {}, app), Skip::Taken)
      << GetParam().what;
  EXPECT_EQ(app.name, GetParam().item) << GetParam().what;
  // The command is the DOS path of the entry file, not the program the entry names.
  EXPECT_EQ(app.command, Dos(AppsDir("sys1") + "/app.desktop"));
  EXPECT_EQ(app.kind, OtherMenu);
}

const std::string A79(79, 'a');

// The field holds 80 bytes, counted after ampersands are doubled. 79 letters and "bc" keep the b;
// 79 and a two-byte character would need 81, so the whole character goes and 79 stay; 78 and "&"
// become exactly 80.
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

struct KindCase {
  const char* categories;
  const char* title;
};

class MenuKindTest : public ::testing::TestWithParam<KindCase> {};

// The first main category listed decides, whatever its place among the menus.
TEST_P(MenuKindTest, FirstMainCategoryListed) {
  std::vector<std::string> categories;
  std::string list = GetParam().categories;
  // Each round takes the text before the first ';' and erases it with its ';'. Text after the last
  // one would be dropped, so each list ends in ';', and "" gives no category at all.
  for (std::size_t at; (at = list.find(';')) != std::string::npos; list.erase(0, at + 1)) {
    categories.push_back(list.substr(0, at));
  }
  EXPECT_STREQ(MenuTitle(MenuKindOf(categories)), GetParam().title) << GetParam().categories;
}

// Names that are no main category are passed over: Audio and Video come first, yet AudioVideo
// decides. Case counts, so network; falls to Other.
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
