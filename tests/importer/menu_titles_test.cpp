// The import's menu titles in the user's language, from the system's desktop-directories files,
// and a menu of either spelling found again when the language changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/importer/import_fixture.h"

namespace {

// One import in one language. An empty before list means that no store file exists at all, and
// after must name the graphics menu first and the science menu second, because the test picks each
// item's menu by that position.
struct TitleCase {
  const char* what;
  const char* locale;
  bool translations;                // the desktop-directories files are there
  std::vector<std::string> before;  // the store's menus before the import
  std::vector<std::string> after;   // its menus after it
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// TitleCase; without it, a failure would print the case as raw bytes.
void PrintTo(const TitleCase& c, std::ostream* out) {
  *out << c.what;
}

class MenuTitleTest : public ImportTest, public ::testing::WithParamInterface<TitleCase> {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // One application for each of two kinds, so that a case can have one title translated and the
    // other not.
    WriteApp("sys1", "draw.desktop", "Name=Draw\nCategories=Graphics;\n");
    WriteApp("sys1", "plot.desktop", "Name=Plot\nCategories=Science;\n");
  }
  // Translations in the second system data directory, as a package installs them.
  void WriteTranslations() const {
    std::string dir = dir_.File("sys2/desktop-directories");
    ::mkdir(dir.c_str(), 0755);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the import starts.
    std::ofstream(dir + "/lxde-graphics.directory")
        << "[Desktop Entry]\nName=Graphics\nName[de]=Grafik\nName[fr]=Graphisme\nType=Directory\n";
    // There is no French name here, which the fr_CA case relies on: the title falls back to the
    // import's own "Science", not to this file's "Science & Math".
    std::ofstream(dir + "/lxde-science-math.directory")
        << "[Desktop Entry]\nName=Science & Math\nName[de]=Wissenschaft & Mathematik\n"
           "Type=Directory\n";
  }
};

TEST_P(MenuTitleTest, ComeFromTheSystemsTranslations) {
  const TitleCase& c = GetParam();
  if (c.translations) WriteTranslations();
  SetEnv("LC_ALL", c.locale);
  // The menus are made without items, so the two items read back later can only come from the
  // import.
  if (!c.before.empty()) MakeStore(c.before, {});
  RunOutcome run = Import();
  ASSERT_EQ(run.status, 0) << run.err;
  StoredMenus stored = ReadBack();
  EXPECT_EQ(stored.titles, c.after) << c.what;
  ASSERT_EQ(stored.items.size(), 2u) << c.what;
  for (const StoredItem& item : stored.items) {
    // "Draw" belongs in the first menu of the after list, "Plot" in the second.
    int kind = item.name == "Draw" ? 0 : 1;
    EXPECT_EQ(item.menu, c.after[kind]) << c.what << ": " << item;
  }
}

// A doubled & is how a menu text shows a single one. In the last two cases the menu is found under
// a title from another language, so it keeps its old spelling and no second menu is made.
INSTANTIATE_TEST_SUITE_P(
    Languages, MenuTitleTest,
    ::testing::Values(
        TitleCase{"German: the translations, an & shown as itself",
                  "de_DE.UTF-8",
                  true,
                  {},
                  {"Grafik", "Wissenschaft && Mathematik"}},
        TitleCase{"a language with a region finds its language",
                  "fr_CA.UTF-8",
                  true,
                  {},
                  {"Graphisme", "Science"}},
        TitleCase{"English: the import's own titles", "C.UTF-8", true, {}, {"Graphics", "Science"}},
        TitleCase{"no translations installed", "de_DE.UTF-8", false, {}, {"Graphics", "Science"}},
        TitleCase{"the English menu found again in German",
                  "de_DE.UTF-8",
                  true,
                  {"Graphics"},
                  {"Graphics", "Wissenschaft && Mathematik"}},
        TitleCase{"the German menu found again in English",
                  "C.UTF-8",
                  true,
                  {"Grafik", "Science"},
                  {"Grafik", "Science"}}));

}  // namespace
