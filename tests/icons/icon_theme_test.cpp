// Finding icons in a tree of themes of the test's own: the user's theme before what it
// inherits, hicolor, then the pixmaps folders; the size asked for, else the nearest; absolute
// paths as they stand; and nothing for what no folder holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/icons/icon_theme.h"
#include "tests/host/host_test_support.h"

namespace {

// One search in the tree that SetUp builds. The paths are kept relative because the tree's place
// is known only when the test runs.
struct LookupCase {
  const char* what;
  const char* userTheme;
  const char* icon;  // "@" stands for the tree
  int size;
  const char* found;  // below the tree; "" for none
};

// GoogleTest finds this by the type's namespace, so it must stay beside LookupCase. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
  *out << c.what;
}

class IconThemeTest : public ::testing::TestWithParam<LookupCase> {
 protected:
  void SetUp() override {
    // A folder is listed after the one that holds it. The 2x/apps folder that User's index names
    // is left out, so the search also meets a listed folder that does not exist.
    for (const char* dir : {"home",
                            "home/.icons",
                            "home/.icons/User",
                            "home/.icons/User/16x16",
                            "home/.icons/User/16x16/apps",
                            "data",
                            "data/icons",
                            "data/icons/User",
                            "data/icons/User/16x16",
                            "data/icons/User/16x16/apps",
                            "data/icons/User/48x48",
                            "data/icons/User/48x48/apps",
                            "sys",
                            "sys/icons",
                            "sys/icons/Parent",
                            "sys/icons/Parent/scalable",
                            "sys/icons/Parent/scalable/apps",
                            "sys/icons/Loop",
                            "sys/icons/hicolor",
                            "sys/icons/hicolor/16x16",
                            "sys/icons/hicolor/16x16/apps",
                            "sys/icons/hicolor/32x32",
                            "sys/icons/hicolor/32x32/apps",
                            "sys/pixmaps",
                            "abs"})
      tree.MakeDir(dir);
    // The only index of User; home/.icons/User has none. Yet homefirst.png is expected from there,
    // so the folders this index lists must be looked for below each base that has a User folder.
    tree.WriteFile("data/icons/User/index.theme",
                   "[Icon Theme]\nName=User\nInherits=Parent\n"
                   "Directories=16x16/apps,48x48/apps,2x/apps\n\n"
                   "[16x16/apps]\nSize=16\nType=Fixed\n\n[48x48/apps]\nSize=48\nType=Fixed\n\n"
                   "[2x/apps]\nSize=16\nScale=2\nType=Fixed\n");
    // Scalable from 8 to 512, so the size 16 asked for matches although the nominal size is 48.
    tree.WriteFile("sys/icons/Parent/index.theme",
                   "[Icon Theme]\nName=Parent\nInherits=Loop\nDirectories=scalable/apps\n"
                   "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    // Closes a circle: User inherits Parent, Parent inherits Loop, and Loop names both again. A
    // search for an icon that is nowhere ends only if a theme already visited is not entered
    // again.
    tree.WriteFile("sys/icons/Loop/index.theme",
                   "[Icon Theme]\nName=Loop\nInherits=Parent,User\nDirectories=\n");
    // 32x32/apps names no type, which by the icon theme specification means Threshold, with a
    // threshold of 2. So it matches sizes 30 to 34.
    tree.WriteFile("sys/icons/hicolor/index.theme",
                   "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps,32x32/apps\n"
                   "[16x16/apps]\nSize=16\nType=Threshold\n[32x32/apps]\nSize=32\n");
    // The files are empty, as a search goes by names and folders and reads no picture. Some names
    // stand twice on purpose: dup in User and hicolor, user16 in User and the pixmaps, both in two
    // sizes of User.
    for (const char* file :
         {"data/icons/User/16x16/apps/user16.png", "data/icons/User/48x48/apps/big.png",
          "data/icons/User/16x16/apps/both.png", "data/icons/User/48x48/apps/both.png",
          "data/icons/User/16x16/apps/dup.png", "home/.icons/User/16x16/apps/homefirst.png",
          "sys/icons/Parent/scalable/apps/parentonly.svg", "sys/icons/hicolor/16x16/apps/dup.png",
          "sys/icons/hicolor/32x32/apps/hionly.png", "sys/icons/hicolor/16x16/apps/xonly.xpm",
          "sys/pixmaps/oldapp.png", "sys/pixmaps/user16.png", "abs/logo.png", "abs/logo.xpm"})
      tree.WriteFile(file, "");
  }
  hosttest::TempTree tree;
};

TEST_P(IconThemeTest, FindsTheIconTheThemeRulesName) {
  const LookupCase& c = GetParam();
  icons::ThemeDirs dirs = icons::ThemeDirsFor(tree.Path("home").c_str(), tree.Path("data").c_str(),
                                              tree.Path("sys").c_str());
  icons::IconTheme theme(dirs, c.userTheme);
  std::string icon = c.icon;
  // "@/abs/logo.png" becomes the tree's root followed by "/abs/logo.png", an absolute path that
  // the table could not hold.
  if (!icon.empty() && icon[0] == '@') icon = tree.Root() + icon.substr(1);
  // No icon must be expected as "", not as the path of the tree itself.
  std::string expected = c.found[0] != '\0' ? tree.Path(c.found) : "";
  EXPECT_EQ(theme.Find(icon, c.size), expected) << c.what;
  // Asked again, from what the theme keeps, it says the same.
  EXPECT_EQ(theme.Find(icon, c.size), expected) << c.what << ", asked again";
}

// The order of places shows in names held twice. "dup" comes from User, and from hicolor once
// there is no user theme; "user16" without a user theme is missing in hicolor and falls to the
// pixmaps. Size decides within a theme: "hionly" at 30 lies within 32 less 2, while at 16 nothing
// matches and the same file is given as the nearest. "big" at 16 likewise comes from 48x48.
// "xonly" exists only as an XPM and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Lookups, IconThemeTest,
    ::testing::Values(
        LookupCase{"the user's theme at the size", "User", "user16", 16,
                   "data/icons/User/16x16/apps/user16.png"},
        LookupCase{"the user's theme before hicolor and pixmaps", "User", "dup", 16,
                   "data/icons/User/16x16/apps/dup.png"},
        LookupCase{"the home's icons folder first", "User", "homefirst", 16,
                   "home/.icons/User/16x16/apps/homefirst.png"},
        LookupCase{"the size that matches of two", "User", "both", 48,
                   "data/icons/User/48x48/apps/both.png"},
        LookupCase{"the nearest size when none matches", "User", "big", 16,
                   "data/icons/User/48x48/apps/big.png"},
        LookupCase{"an inherited theme's scalable icon", "User", "parentonly", 16,
                   "sys/icons/Parent/scalable/apps/parentonly.svg"},
        LookupCase{"hicolor within its threshold", "User", "hionly", 30,
                   "sys/icons/hicolor/32x32/apps/hionly.png"},
        LookupCase{"hicolor at its nearest size", "User", "hionly", 16,
                   "sys/icons/hicolor/32x32/apps/hionly.png"},
        LookupCase{"no user theme: hicolor", "", "dup", 16, "sys/icons/hicolor/16x16/apps/dup.png"},
        LookupCase{"a user theme that is not there: hicolor", "Gone", "hionly", 32,
                   "sys/icons/hicolor/32x32/apps/hionly.png"},
        LookupCase{"no user theme: pixmaps", "", "user16", 16, "sys/pixmaps/user16.png"},
        LookupCase{"pixmaps last", "User", "oldapp", 16, "sys/pixmaps/oldapp.png"},
        LookupCase{"a name with its extension", "User", "user16.png", 16,
                   "data/icons/User/16x16/apps/user16.png"},
        LookupCase{"an XPM only: none", "User", "xonly", 16, ""},
        LookupCase{"an absolute path as it stands", "User", "@/abs/logo.png", 16, "abs/logo.png"},
        LookupCase{"an absolute path that is not there", "User", "@/abs/gone.png", 16, ""},
        LookupCase{"an absolute path of an XPM", "User", "@/abs/logo.xpm", 16, ""},
        LookupCase{"a relative path", "User", "abs/logo.png", 16, ""},
        LookupCase{"missing everywhere, through a loop of parents", "User", "nothing", 16, ""},
        LookupCase{"an empty name", "User", "", 16, ""}));

TEST(ThemeDirsTest, FollowTheBaseDirectories) {
  // "/a/" loses its closing slash, so the result is "/a/icons" without a doubled one, and
  // "relative" is dropped because it isn't absolute. With no data folder given, .local/share below
  // the home takes its place.
  icons::ThemeDirs dirs = icons::ThemeDirsFor("/h", nullptr, "/a/:/b:relative");
  EXPECT_EQ(dirs.bases, (std::vector<std::string>{"/h/.icons", "/h/.local/share/icons", "/a/icons",
                                                  "/b/icons"}));
  // One folder fewer than the bases: .icons in the home has no pixmaps folder beside it.
  EXPECT_EQ(dirs.pixmaps,
            (std::vector<std::string>{"/h/.local/share/pixmaps", "/a/pixmaps", "/b/pixmaps"}));
  // Without a home there is no .icons entry, and without a list of system folders /usr/local/share
  // comes before /usr/share.
  dirs = icons::ThemeDirsFor(nullptr, "/d", nullptr);
  EXPECT_EQ(dirs.bases,
            (std::vector<std::string>{"/d/icons", "/usr/local/share/icons", "/usr/share/icons"}));
}

}  // namespace
