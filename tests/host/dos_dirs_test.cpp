// The DOS drive and directory calls: a current drive, a directory per drive, and the process's
// working directory kept in step with the current one.
#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/host/drive_map.h"
#include "platform/win/dos.h"
#include "tests/host/host_test_support.h"

namespace {

using hosttest::WorkingDir;

constexpr int DriveD = 4;
constexpr int DriveE = 5;

// Drives D and E are two folders of the tree, side by side.
class DosDirsTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const char* dir : {"d", "d/Work", "d/Other", "d/Other/Sub", "e", "e/Sub"}) {
      tree.MakeDir(dir);
    }
    tree.WriteFile("d/Work/file.txt", "x");
    UseDrives(("D=" + tree.Path("d") + ";E=" + tree.Path("e")).c_str());
    ASSERT_EQ(_chdrive(DriveD), 0);
  }
  std::string OnD(const std::string& below) {
    return below.empty() ? tree.Path("d") : tree.Path("d/" + below);
  }
  std::string Cwd() {
    char buffer[300];
    return _getcwd(buffer, sizeof buffer) != nullptr ? buffer : "(none)";
  }
  hosttest::TempTree tree;
};

TEST_F(DosDirsTest, SelectingAMissingDriveLeavesTheCurrentOne) {
  ASSERT_EQ(_chdir("D:\\WORK"), 0);
  for (int drive : {0, 1, 17, 26, 27, -3}) {
    EXPECT_EQ(_chdrive(drive), -1) << drive;
    EXPECT_EQ(_getdrive(), DriveD);
    EXPECT_EQ(WorkingDir(), OnD("Work"));
  }
}

TEST_F(DosDirsTest, DirectoryWithDriveLetterSetsThatDrivesDirectoryOnly) {
  ASSERT_EQ(_chdir("E:\\SUB"), 0);
  EXPECT_EQ(_getdrive(), DriveD);
  EXPECT_EQ(host::CurrentDirOf(DriveE), "\\Sub");  // kept under the host's spelling
  EXPECT_EQ(WorkingDir(), OnD(""));
  EXPECT_EQ(Cwd(), "D:\\");

  ASSERT_EQ(_chdrive(DriveE), 0);
  EXPECT_EQ(WorkingDir(), tree.Path("e/Sub"));
  EXPECT_EQ(Cwd(), "E:\\Sub");

  ASSERT_EQ(_chdrive(DriveD), 0);
  EXPECT_EQ(WorkingDir(), OnD(""));
}

TEST_F(DosDirsTest, DirectoryOnTheCurrentDriveMovesTheProcess) {
  struct {
    const char* path;
    const char* dosDir;
    const char* hostBelow;  // "" for the tree itself
  } steps[] = {
      {"\\WORK", "\\Work", "Work"},
      {"..", "\\", ""},
      {"other\\sub", "\\Other\\Sub", "Other/Sub"},
      {"D:/", "\\", ""},
      {"D:OTHER", "\\Other", "Other"},
  };
  for (const auto& step : steps) {
    ASSERT_EQ(_chdir(step.path), 0) << step.path;
    EXPECT_EQ(host::CurrentDirOf(DriveD), step.dosDir) << step.path;
    EXPECT_EQ(WorkingDir(), OnD(step.hostBelow)) << step.path;
  }
}

TEST_F(DosDirsTest, FailedChangeLeavesDrivesAndProcessAsTheyWere) {
  ASSERT_EQ(_chdir("D:\\WORK"), 0);
  const char* failing[] = {
      "", "D:\\NOPE", "Q:\\", "E:\\NOPE\\DEEPER", "D:\\WORK\\FILE.TXT", "FILE.TXT\\X"};
  for (const char* path : failing) {
    EXPECT_EQ(_chdir(path), -1) << path;
    EXPECT_EQ(_getdrive(), DriveD);
    EXPECT_EQ(host::CurrentDirOf(DriveD), "\\Work");
    EXPECT_EQ(host::CurrentDirOf(DriveE), "\\");
    EXPECT_EQ(WorkingDir(), OnD("Work"));
  }
  EXPECT_EQ(_chdir(nullptr), -1);
}

TEST_F(DosDirsTest, CurrentDirectoryTextNeedsRoomForItsEnd) {
  ASSERT_EQ(_chdir("\\WORK"), 0);
  char buffer[8];
  EXPECT_EQ(_getcwd(buffer, 7), nullptr);  // "D:\Work" takes 8 with its NUL
  ASSERT_NE(_getcwd(buffer, 8), nullptr);
  EXPECT_STREQ(buffer, "D:\\Work");
}

// A working directory without a DOS name has none to report, not one made up for it.
TEST_F(DosDirsTest, AWorkingDirectoryWithoutADosNameIsNotReported) {
  struct Case {
    const char* what;
    bool removed;  // else: the working directory lies on no drive
    int error;
  };
  const Case cases[] = {{"removed", true, ENOENT}, {"on no drive", false, ENODEV}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.removed) {
      tree.MakeDir("d/gone");
      ASSERT_EQ(::chdir(OnD("gone").c_str()), 0);
      host::ResetDrives();
      ASSERT_EQ(::rmdir(OnD("gone").c_str()), 0);
    } else {
      ASSERT_EQ(::chdir(tree.Path("e").c_str()), 0);
      UseDrives(("C=" + tree.Path("d")).c_str());
    }
    char buffer[300];
    errno = 0;
    EXPECT_EQ(_getcwd(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(errno, c.error);
  }
}

}  // namespace
