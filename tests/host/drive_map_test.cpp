// The drive map: which letters exist, how DOS paths become host paths and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/host/drive_map.h"
#include "tests/host/host_test_support.h"

namespace {

using hosttest::HostTest;

// Feeds drive tables and paths to the host functions and compares the results with fixed answers.
// The tests of the table and of HostToDos use roots such as /mnt/data that no test creates, while
// CaseMatchTest builds a real tree, because its answers depend on the names found there. The map
// keeps a current drive and a directory for a drive; tests set these directly or let ResetDrives
// take them from the working directory.
constexpr int DriveC = 3;
constexpr int DriveD = 4;

TEST_F(HostTest, WithoutDriveVariableOnlyCExistsAndIsTheHostRoot) {
  EXPECT_EQ(host::DriveRoot(DriveC), "/");
  // Letters count from 1 for A to 26 for Z, so 0 and 27 try the first number past either end.
  for (int drive = 0; drive <= 27; ++drive) {
    if (drive == DriveC) continue;
    EXPECT_FALSE(host::DriveExists(drive)) << "drive " << drive;
  }
}

struct DriveVariableCase {
  const char* drives;
  int drive;
  const char* root;  // "" when the letter stays unmapped
};

class DriveVariableTest : public HostTest,
                          public ::testing::WithParamInterface<DriveVariableCase> {};

TEST_P(DriveVariableTest, AddsOrReplacesLetters) {
  const DriveVariableCase& c = GetParam();
  UseDrives(c.drives);
  EXPECT_EQ(host::DriveRoot(c.drive), c.root) << c.drives;
}

// Empty entries are skipped, so ;;I=/i; still maps I. A small letter counts and trailing slashes
// are dropped: d=/low/case// gives drive 4 the root /low/case. A relative root, a two-letter name,
// a digit, a missing equals sign or an empty root maps nothing.
INSTANTIATE_TEST_SUITE_P(
    Entries, DriveVariableTest,
    ::testing::Values(DriveVariableCase{"D=/mnt/data;E=/media/usb", 4, "/mnt/data"},
                      DriveVariableCase{"D=/mnt/data;E=/media/usb", 5, "/media/usb"},
                      DriveVariableCase{"D=/mnt/data;E=/media/usb", 3, "/"},
                      DriveVariableCase{"C=/srv/c", 3, "/srv/c"},
                      DriveVariableCase{"d=/low/case//", 4, "/low/case"},
                      DriveVariableCase{"Z=/z", 26, "/z"}, DriveVariableCase{"A=/a", 1, "/a"},
                      DriveVariableCase{";;I=/i;", 9, "/i"},
                      DriveVariableCase{"F=relative/dir", 6, ""}, DriveVariableCase{"GG=/x", 7, ""},
                      DriveVariableCase{"H", 8, ""}, DriveVariableCase{"J=", 10, ""},
                      DriveVariableCase{"1=/one", 1, ""}));

TEST_F(HostTest, UnmappedLetterIsADriveThatDoesNotExist) {
  UseDrives("D=/mnt/data");
  // The seed text shows that a failed conversion leaves its output argument alone.
  std::string hostPath = "unchanged";
  host::DosPath resolved;
  EXPECT_FALSE(host::DosToHost("Q:\\APPS\\X.EXE", hostPath));
  EXPECT_EQ(hostPath, "unchanged");
  EXPECT_FALSE(host::ResolveDos("q:x", resolved));
  // 17 is Q, which has no root here, so the call must leave C current.
  host::SetCurrentDrive(17);
  EXPECT_EQ(host::CurrentDrive(), DriveC);
}

// A tree with names in mixed case, mapped as drive D.
class CaseMatchTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    tree.MakeDir("Alpha");
    tree.WriteFile("Alpha/beta.TXT", "b");
    // This name and the next can stand side by side only on a file system that tells case apart.
    tree.MakeDir("Mixed");
    tree.MakeDir("MIXED");
    UseDrives(("D=" + tree.Root()).c_str());
  }
  std::string HostOf(const std::string& dos) {
    std::string hostPath;
    EXPECT_TRUE(host::DosToHost(dos, hostPath)) << dos;
    return hostPath;
  }
  hosttest::TempTree tree;
};

TEST_F(CaseMatchTest, ComponentsMatchExactlyFirstThenWithoutRegardToCase) {
  struct {
    const char* dos;
    const char* host;  // below the tree; "" for the tree itself
  } cases[] = {
      {"D:\\Alpha\\beta.TXT", "Alpha/beta.TXT"},
      {"D:\\ALPHA\\BETA.TXT", "Alpha/beta.TXT"},
      {"d:/alpha/Beta.txt", "Alpha/beta.TXT"},
      {"D:\\MIXED", "MIXED"},
      {"D:\\Mixed", "Mixed"},
      // Mended: of two names that differ in case alone, a third spelling names neither.
      {"D:\\mixed", "mixed"},
      {"D:\\mixed\\Sub", "mixed/Sub"},
      {"D:\\ALPHA\\NEW.TXT", "Alpha/NEW.TXT"},  // a file about to be made keeps its spelling
      {"D:\\NOPE\\Sub", "NOPE/Sub"},
      {"D:\\ALPHA\\..\\MIXED\\.\\", "MIXED"},
      {"D:\\..\\..\\alpha", "Alpha"},
      {"D:\\", ""},
  };
  for (const auto& c : cases) {
    std::string expected = c.host[0] == '\0' ? tree.Root() : tree.Path(c.host);
    EXPECT_EQ(HostOf(c.dos), expected) << c.dos;
  }
}

TEST_F(CaseMatchTest, RelativePathsStartAtTheirDrivesCurrentDirectory) {
  host::SetCurrentDirOf(DriveD, "\\Alpha");
  // With C current, D:BETA.TXT still has to start at the directory kept for D.
  host::SetCurrentDrive(DriveC);
  EXPECT_EQ(HostOf("D:BETA.TXT"), tree.Path("Alpha/beta.TXT"));
  host::SetCurrentDrive(DriveD);
  EXPECT_EQ(HostOf("beta.txt"), tree.Path("Alpha/beta.TXT"));
  EXPECT_EQ(HostOf("..\\Mixed"), tree.Path("Mixed"));
  EXPECT_EQ(HostOf("\\MIXED"), tree.Path("MIXED"));
}

TEST_F(CaseMatchTest, CurrentDriveAndDirectoryFollowTheWorkingDirectoryAtReset) {
  ASSERT_EQ(::chdir(tree.Path("Alpha").c_str()), 0);
  // The chdir above goes straight to the system, so the map learns of it at this reset. The folder
  // lies under both C at / and D at the tree, and the longer root wins.
  host::ResetDrives();
  EXPECT_EQ(host::CurrentDrive(), DriveD);
  EXPECT_EQ(host::CurrentDirOf(DriveD), "\\Alpha");
}

// A root matches whole components only: /k/datax is not inside /k/data and falls to C, and
// /k/data/deeper belongs to D, not to E at /k/data/deep.
TEST_F(HostTest, HostToDosTakesTheDriveWithTheLongestPrefix) {
  UseDrives("D=/k/data;E=/k/data/deep;F=/k/dat");
  struct {
    const char* host;
    const char* dos;
  } cases[] = {
      {"/k/data/deep/x", "E:\\x"},
      {"/k/data/deep", "E:\\"},
      {"/k/data/x/Y", "D:\\x\\Y"},
      {"/k/data", "D:\\"},
      {"/k/dat/a", "F:\\a"},
      {"/k/datax", "C:\\k\\datax"},
      {"/k/data/deeper", "D:\\deeper"},
      {"/", "C:\\"},
  };
  for (const auto& c : cases) {
    std::string dos;
    EXPECT_TRUE(host::HostToDos(c.host, dos)) << c.host;
    EXPECT_EQ(dos, c.dos) << c.host;
  }
}

TEST_F(HostTest, HostPathOutsideEveryDriveHasNoDosName) {
  // Replacing C takes away the drive that otherwise covers the whole host.
  UseDrives("C=/srv/c;D=/srv/d");
  std::string dos = "unchanged";
  EXPECT_FALSE(host::HostToDos("/elsewhere/file", dos));
  EXPECT_FALSE(host::HostToDos("/srv/cd", dos));
  EXPECT_EQ(dos, "unchanged");
}

}  // namespace
