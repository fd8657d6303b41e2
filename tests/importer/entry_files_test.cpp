// Finding desktop files: where the folders are, what the ids are, and folders and files that
// must neither stop nor crash the run.
#include "importer/entry_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "importer/application_dirs.h"
#include "tests/importer/import_fixture.h"
#include "tests/support/non_regular_files.h"

namespace {

using Strings = std::vector<std::string>;

// Follows desktop files from the environment to the import's report. ApplicationDirsFor turns
// three variables into an ordered list of folders, and FindEntryFiles walks such a list into ids
// and paths, the order deciding which of two equal ids wins. The walking tests call FindEntryFiles
// directly on the fixture's folders; the tests of bad entries and hostile names run a whole import
// with --verbose and look for the reasons in its output.
struct DirsCase {
  const char* what;
  // In this field and the next two, nullptr is an unset variable and "" one that is set but empty;
  // the defaults apply to both.
  const char* dataHome;
  const char* dataDirs;
  const char* home;
  // In order of precedence, the user's own folder first; the comparison checks the order as well.
  Strings dirs;
};

class ApplicationDirsTest : public ::testing::TestWithParam<DirsCase> {};

TEST_P(ApplicationDirsTest, FollowTheBaseDirectoryRules) {
  const DirsCase& c = GetParam();
  EXPECT_EQ(ApplicationDirsFor(c.dataHome, c.dataDirs, c.home), c.dirs) << c.what;
}

// A slash at the end is dropped before folders are compared, so "/s1" and "/s1/" are one folder,
// kept at its first place, while "/" still gives "/applications". Of "rel2::/s1" only the last
// part is absolute, and as one valid folder is left the defaults do not come back. Without a home
// directory or an absolute data home there is no user folder in the list.
INSTANTIATE_TEST_SUITE_P(
    Environments, ApplicationDirsTest,
    ::testing::Values(DirsCase{"all unset",
                               nullptr,
                               nullptr,
                               nullptr,
                               {"/usr/local/share/applications", "/usr/share/applications"}},
                      DirsCase{"defaults from home",
                               "",
                               "",
                               "/home/ann",
                               {"/home/ann/.local/share/applications",
                                "/usr/local/share/applications", "/usr/share/applications"}},
                      DirsCase{"both set",
                               "/d/",
                               "/s1:/s2/",
                               "/home/ann",
                               {"/d/applications", "/s1/applications", "/s2/applications"}},
                      DirsCase{"relative paths do not count",
                               "rel",
                               "rel2::/s1",
                               "/home/ann",
                               {"/home/ann/.local/share/applications", "/s1/applications"}},
                      DirsCase{"a folder named twice counts once",
                               "/s1",
                               "/s1/:/s2:/s1",
                               nullptr,
                               {"/s1/applications", "/s2/applications"}},
                      DirsCase{"the root", nullptr, "/", nullptr, {"/applications"}}));

class EntryFilesTest : public ImportTest {
 protected:
  // Keeps the order of the files, so comparing the ids also checks the order in which they were
  // found.
  Strings Ids(const std::vector<EntryFile>& files) const {
    Strings ids;
    for (const EntryFile& f : files) ids.push_back(f.id);
    return ids;
  }
  // The home folder stands first and therefore wins over sys1.
  EntryFiles Find() const { return FindEntryFiles({AppsDir("home"), AppsDir("sys1")}); }
};

TEST_F(EntryFilesTest, IdsNameTheSubfoldersAndTheEarlierFolderWins) {
  WriteApp("sys1", "b.desktop", "");
  // A subfolder joins the id with a hyphen, so this file and home's kde-k.desktop, written below,
  // both have the id kde-k.desktop.
  WriteApp("sys1", "kde/k.desktop", "");
  WriteApp("sys1", "kde/deep/d.desktop", "");
  // Lacks the .desktop ending and must appear in neither list.
  WriteApp("sys1", "mimeinfo.cache", "");
  WriteApp("sys1", "a.desktop", "");
  WriteApp("home", "b.desktop", "");
  WriteApp("home", "kde-k.desktop", "");
  EntryFiles found = Find();
  // Home's entries come first, then those of sys1 that are still new. Within a folder they are
  // expected in order of name, although a.desktop was written last.
  EXPECT_EQ(Ids(found.files),
            (Strings{"b.desktop", "kde-k.desktop", "a.desktop", "kde-deep-d.desktop"}));
  EXPECT_EQ(found.files[0].path, AppsDir("home") + "/b.desktop");
  EXPECT_EQ(Ids(found.hidden), (Strings{"b.desktop", "kde-k.desktop"}));
  // A hidden entry keeps its own path, which tells the losing file from the winner of the same id.
  EXPECT_EQ(found.hidden[1].path, AppsDir("sys1") + "/kde/k.desktop");
}

TEST_F(EntryFilesTest, FoldersThatAreNoFoldersGiveNothing) {
  // The fixture's folder has to go first, since the FIFO is to take its name.
  ASSERT_EQ(::rmdir(AppsDir("home").c_str()), 0);
  ASSERT_TRUE(MakeThing(AppsDir("home"), Thing::Fifo, ""));
  // Opening a FIFO that has no writer blocks, and reading /dev/zero never ends, so a walk that
  // tried either would hang here instead of failing.
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/fifo", Thing::Fifo, ""));
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/zero", Thing::LinkToDevZero, ""));
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/dangling", Thing::DanglingLink, ""));
  WriteApp("sys1", "a.desktop", "");
  EntryFiles found = FindEntryFiles({AppsDir("home"), AppsDir("sys1"), dir_.File("missing")});
  EXPECT_EQ(Ids(found.files), (Strings{"a.desktop"}));
}

TEST_F(EntryFilesTest, LinksInALoopAreFollowedOnce) {
  WriteApp("sys1", "sub/a.desktop", "");
  // Leads from sub back up to sys1, a loop through the parent folder.
  ASSERT_EQ(::symlink("..", (AppsDir("sys1") + "/sub/up").c_str()), 0);
  // Home is walked first, so sys1 is reached through this link before its own turn comes.
  ASSERT_EQ(::symlink(AppsDir("sys1").c_str(), (AppsDir("home") + "/again").c_str()), 0);
  ASSERT_EQ(::symlink("self", (AppsDir("sys1") + "/self").c_str()), 0);
  EntryFiles found = Find();
  // The single file has its id from the way it was first reached, again/sub/a.desktop. When sys1's
  // own turn comes the folder has been seen already, so the file is not found a second time and is
  // not listed as hidden either.
  EXPECT_EQ(Ids(found.files), (Strings{"again-sub-a.desktop"}));
  EXPECT_TRUE(found.hidden.empty());
}

TEST_F(EntryFilesTest, FoldersAreFollowedOnlySoDeep) {
  std::string path;
  // Runs MostFolderDepth + 1 times, so the path is one folder deeper than the walk goes. Dropping
  // the first "d/" with substr(2) below gives the deepest place that is still looked into.
  for (int k = 0; k <= MostFolderDepth; ++k) path += "d/";
  WriteApp("sys1", path + "deepest.desktop", "");
  WriteApp("sys1", path.substr(2) + "deep.desktop", "");
  EntryFiles found = Find();
  ASSERT_EQ(found.files.size(), 1u);
  EXPECT_EQ(found.files[0].path, AppsDir("sys1") + "/" + path.substr(2) + "deep.desktop");
}

// Ten thousand entries and more: the first MostEntryFiles are looked at, the rest counted.
TEST_F(EntryFilesTest, ManyEntriesAreBounded) {
  for (std::size_t k = 0; k < MostEntryFiles + 5; ++k) {
    // Counting from 100000 keeps the numbers equally wide, so order by name is order by number.
    // The stream is a temporary and closes at once, which keeps thousands of files from being open
    // together.
    std::ofstream(AppsDir("sys1") + "/e" + std::to_string(100000 + k) + ".desktop");
  }
  EntryFiles found = Find();
  EXPECT_EQ(found.files.size(), MostEntryFiles);
  // Five more were written than are looked at, and the surplus must be reported rather than
  // dropped silently.
  EXPECT_EQ(found.beyond, 5u);
}

// What stands under a .desktop name and is no readable entry is passed over with its reason;
// the good entry beside them is taken.
TEST_F(EntryFilesTest, BadEntriesArePassedOverWithTheirReasons) {
  WriteApp("sys1", "good.desktop", "Name=Good\n");
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/fifo.desktop", Thing::Fifo, ""));
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/dir.desktop", Thing::Directory, ""));
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/zero.desktop", Thing::LinkToDevZero, ""));
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/dangling.desktop", Thing::DanglingLink, ""));
  // Two MiB of # form one comment line, so size is the only thing wrong with this entry.
  WriteApp("sys1", "big.desktop", "Name=Big\n" + std::string(2 << 20, '#'));
  // The length is given because the text holds zero bytes, at the first of which a plain literal
  // would end. The literal is split after \x7f because E is a hex digit and would be read as part
  // of the escape.
  WriteEntry("sys1", "junk.desktop",
             std::string("\x7f"
                         "ELF\0\0\0[Desktop",
                         14));
  // The whole text is written out so that it holds no Exec line.
  WriteEntry("sys1", "noexec.desktop", "[Desktop Entry]\nType=Application\nName=X\n");
  WriteApp("sys1", "noname.desktop", "Name=\n");
  // The escapes stand for a line break and a tab; what is left is only blanks, which counts as no
  // name.
  WriteApp("sys1", "blank.desktop", "Name=\\n\\t \n");
  RunOutcome run = Import({"--verbose"});
  // Bad entries are no failure of the run, so the status stays 0.
  ASSERT_EQ(run.status, 0) << run.err;
  const std::pair<const char*, const char*> reasons[] = {
      {"not a regular file", "fifo.desktop"},
      {"not a regular file", "dir.desktop"},
      {"not a regular file", "zero.desktop"},
      {"unreadable", "dangling.desktop"},
      {"larger than 1 MB", "big.desktop"},
      {"no [Desktop Entry] group", "junk.desktop"},
      {"no program to start", "noexec.desktop"},
      {"no name", "noname.desktop"},
      {"no name", "blank.desktop"},
  };
  for (const auto& [why, file] : reasons) {
    // The reason, the full path and the line's end are searched for as one text, so a right reason
    // beside the wrong file does not pass.
    EXPECT_NE(run.out.find(std::string(why) + ": " + AppsDir("sys1") + "/" + file + "\n"),
              std::string::npos)
        << why << " " << file << "\n"
        << run.out;
  }
  StoredMenus stored = ReadBack();
  ASSERT_EQ(stored.items.size(), 1u);
  EXPECT_EQ(stored.items[0].name, "Good");
}

// Hostile names in the report: a control character in an entry's file name or Name would speak
// to the terminal (set its title, clear it); each is shown as \xNN.
struct HostileNameCase {
  // Becomes part of the test's name, where googletest allows only letters, digits and underscores.
  const char* label;
  std::string file;
  std::string lines;
  // The text to be found in the output; its doubled backslashes are single ones there, so "\\x1B"
  // means four visible characters.
  std::string shown;
};

// The C1 control takes two bytes in UTF-8, and each is shown by itself, as \xC2\x9B. Its literal
// is split before 31m because the digits would otherwise run on into the \x9b escape.
const HostileNameCase HostileNameCases[] = {
    // The name's controls are blanks in the store already, and so in the report.
    {"TitleInTheName", "a.desktop", "Name=\x1b]0;PWNED\x07\n", " ]0;PWNED "},
    {"ClearInTheFileName", "b\x1b[2J.desktop", "Name=B\n", "b\\x1B[2J.desktop"},
    {"C1InTheName", "c.desktop",
     "Name=C\xc2\x9b"
     "31m\n",
     "C\\xC2\\x9B31m"},
    {"CarriageReturnInTheFileName", "d\r.desktop", "Name=D\n", "d\\x0D.desktop"},
    {"SkippedWithABell", "e\a.desktop", "Name=\n", "e\\x07.desktop"},
};

class HostileNames : public ImportTest, public testing::WithParamInterface<HostileNameCase> {};

TEST_P(HostileNames, AreShownEscaped) {
  const HostileNameCase& c = GetParam();
  WriteApp("sys1", c.file, c.lines);
  RunOutcome run = Import({"--verbose"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Both streams are joined, as either may reach a terminal.
  const std::string said = run.out + run.err;
  EXPECT_NE(said.find(c.shown), std::string::npos) << said;
  for (char byte : said) {
    // Only the line break is allowed among the control characters. Where char is signed, bytes
    // from 0x80 up are negative and fail too, so a raw C1 pair would also be caught.
    EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7f)) << int(byte) << " in " << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, HostileNames, testing::ValuesIn(HostileNameCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EntryFilesTest, AnUnreadableEntryIsPassedOver) {
  // Root ignores the permission bits, so the file would be read and the test would say nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  // The entry is complete apart from its permissions, which leaves them as the only reason to pass
  // it over.
  ASSERT_TRUE(MakeThing(AppsDir("sys1") + "/secret.desktop", Thing::Unreadable,
                        "[Desktop Entry]\nType=Application\nExec=x\nName=S\n"));
  RunOutcome run = Import({"--verbose"});
  EXPECT_NE(run.out.find("unreadable: " + AppsDir("sys1") + "/secret.desktop"), std::string::npos)
      << run.out;
}

TEST_F(EntryFilesTest, AnEntryPathTooLongForACommandLineIsPassedOver) {
  // Legal as a folder name, but with the path of sys1 before it and /long.desktop behind it the
  // item's command would be more than 120 characters long.
  std::string folder = std::string(120, 'f');
  WriteApp("sys1", folder + "/long.desktop", "Name=Long\n");
  RunOutcome run = Import({"--verbose"});
  EXPECT_NE(run.out.find("path too long for a command line: " + AppsDir("sys1") + "/" + folder),
            std::string::npos)
      << run.out;
}

}  // namespace
