// On any failure the store stays as it was, byte for byte, and the exit status is 2; so too for a
// command line that is wrong.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/importer/import_fixture.h"
#include "tests/support/current_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/small_file_system.h"

namespace {

// Runs the importer against stores it cannot read or write and checks that each run ends with
// status 2 and leaves the file as it was, judged by its bytes or by its inode and mode. Beside
// these stand runs that must succeed, with the store found through the current directory, and
// command lines that end before any store is made. Most tests prepare the store, call Import once
// and compare; the full-disk test imports again after making room.
class FailureTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // Gives each run something to add. With nothing to import, an unchanged store would prove
    // little, and the runs that succeed can be known by this one item.
    WriteApp("sys1", "draw.desktop", "Name=Drawing\nCategories=Graphics;\n");
  }
  // The names in a directory.
  static std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (const dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      ::closedir(d);
    }
    // readdir promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FailureTest, AShortStoreIsNotTouched) {
  std::vector<unsigned char> bytes(3000, 7);
  WriteBytes(Store(), bytes);
  RunOutcome run = Import();
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadBytes(Store()), bytes);
  EXPECT_NE(run.err.find("too short to be a store"), std::string::npos) << run.err;
  // A run that failed must not print a report as though it had filled the store.
  EXPECT_EQ(run.out, "");
}

TEST_F(FailureTest, AReadOnlyStoreIsNotTouched) {
  MakeStore({"Work"}, {{"Work", {"C:\\BIN\\A"}}});
  std::vector<unsigned char> before = ReadBytes(Store());
  // Write permission is missing only during the run and is given back before the checks.
  ASSERT_EQ(::chmod(Store().c_str(), 0444), 0);
  RunOutcome run = Import();
  ::chmod(Store().c_str(), 0644);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadBytes(Store()), before);
  EXPECT_NE(run.err.find("could not be written; it is as it was"), std::string::npos) << run.err;
}

TEST_F(FailureTest, AFullDiskLeavesTheStoreAsItWas) {
  SmallFileSystem disk(256);
  // Where the small file system cannot be mounted the test is skipped, since the real disk is not
  // to be filled.
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  std::string store = disk.File("KELVANTO.STP");
  std::vector<std::string> commands;
  for (int k = 0; k < 100; ++k) commands.push_back("C:\\BIN\\P" + std::to_string(k));
  // Made in the fixture's usual place; its bytes are then copied to the small disk.
  MakeStore({"Work"}, {{"Work", commands}});
  std::vector<unsigned char> before = ReadBytes(Store());
  WriteBytes(store, before);
  // Only after the store has been written, which needs room itself.
  disk.FillUp();
  RunOutcome run = Import({"--store", store});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadBytes(store), before);
  // FILLER is what took up the space. Any third name would be a file left behind by the failed
  // save.
  EXPECT_EQ(Listing(disk.Path()), (std::vector<std::string>{"FILLER", "KELVANTO.STP"}))
      << "no half-written file is left";
  disk.MakeRoom();
  // The same command works once there is room, so lack of space was what stopped the first run.
  EXPECT_EQ(Import({"--store", store}).status, 0);
  // The store had only a Work menu, so the run adds a menu for Graphics with one item, and the
  // file grows by exactly that much.
  EXPECT_EQ(ReadBytes(store).size(), before.size() + 344);
}

struct ThingCase {
  const char* what;
  Thing thing;
};

class NotAStoreTest : public FailureTest, public ::testing::WithParamInterface<ThingCase> {};

// None of these may block the run or be replaced by a store.
TEST_P(NotAStoreTest, IsLeftAlone) {
  ASSERT_TRUE(MakeThing(Store(), GetParam().thing, "x"));
  struct stat before;
  // lstat looks at the link itself; stat would follow it to the device, or fail on the dangling
  // one.
  ASSERT_EQ(::lstat(Store().c_str(), &before), 0);
  RunOutcome run = Import();
  EXPECT_EQ(run.status, 2) << GetParam().what;
  struct stat after;
  ASSERT_EQ(::lstat(Store().c_str(), &after), 0);
  // A new file renamed over the old one would have another inode. The mode holds the file's type
  // as well, so the next check would notice a FIFO turned into a regular file.
  EXPECT_EQ(after.st_ino, before.st_ino) << GetParam().what;
  EXPECT_EQ(after.st_mode, before.st_mode) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Things, NotAStoreTest,
                         ::testing::Values(ThingCase{"a FIFO", Thing::Fifo},
                                           ThingCase{"a directory", Thing::Directory},
                                           ThingCase{"a link to a device", Thing::LinkToDevZero},
                                           ThingCase{"a dangling link", Thing::DanglingLink}));

TEST_F(FailureTest, AStoreInADirectoryThatIsNotThereIsNotMade) {
  RunOutcome run = Import({"--store", dir_.File("none/KELVANTO.STP")});
  EXPECT_EQ(run.status, 2);
  // The missing folder must not be created for the store's sake.
  EXPECT_FALSE(FileExists(dir_.File("none")));
}

TEST_F(FailureTest, WithoutStoreTheCurrentDirectorysIsFilled) {
  ScopedCurrentDir inTree(dir_.Path());
  ASSERT_TRUE(inTree.Entered());
  // With false as its second argument, Import leaves the store for the program to find, which here
  // means in the current directory.
  RunOutcome run = Import({}, false);
  ASSERT_EQ(run.status, 0) << run.err;
  // ReadBack reads the fixture's store, so the item shows that the file in the entered directory
  // was the one filled.
  EXPECT_EQ(ReadBack().items.size(), 1u);
  EXPECT_NE(run.out.find("Store " + Dos(Store()) + "\n"), std::string::npos) << run.out;
}

TEST_F(FailureTest, ARelativeStorePathIsTakenFromTheCurrentDirectory) {
  ScopedCurrentDir inTree(dir_.Path());
  ASSERT_TRUE(inTree.Entered());
  RunOutcome run = Import({"--store=KELVANTO.STP"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBack().items.size(), 1u);
}

struct UsageCase {
  std::vector<std::string> args;
  int status;
  // An empty text here or in err is found in any output, so it checks nothing about that stream.
  const char* out;
  const char* err;
};

class UsageTest : public FailureTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, EndsAtOnce) {
  RunOutcome run = Import(GetParam().args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_NE(run.out.find(GetParam().out), std::string::npos) << run.out;
  EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
  // The fixture offers an entry, so a run that went on in spite of its arguments would have made a
  // store.
  EXPECT_FALSE(FileExists(Store()));
}

// --version has two rows because each looks for one text only. A --store without a value, whether
// it ends in = or comes last, is reported as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Lines, UsageTest,
    ::testing::Values(UsageCase{{"--help"}, 0, "Usage: kvimport [--store FILE]", ""},
                      UsageCase{{"--version"}, 0, "kvimport ", ""},
                      UsageCase{{"--version"}, 0, "\nMIT License: ", ""},
                      UsageCase{{"--bogus"}, 2, "", "unknown option --bogus"},
                      UsageCase{{"extra"}, 2, "", "unexpected argument extra"},
                      UsageCase{{"--store="}, 2, "", "unknown option --store="},
                      UsageCase{{"--dry-run", "--store"}, 2, "", "unknown option --store"}));

}  // namespace
