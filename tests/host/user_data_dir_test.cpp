// Where the program keeps its files: beside itself in a directory of the user's, else in the
// user's data directory, which is made private when missing and never put anywhere else.
#include "platform/host/user_data_dir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"
#include "tests/host/host_test_support.h"

namespace {

// A null pointer stands for a variable that is not set, as getenv gives it. An empty dir means
// that no place could be found.
struct PlaceCase {
  const char* what;
  const char* xdgDataHome;
  const char* home;
  const char* dir;
};

class UserDataDirForTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(UserDataDirForTest, IsThis) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(host::UserDataDirFor(c.xdgDataHome, c.home), c.dir) << c.what;
}

// Each variable counts only when it holds an absolute path. With "data" and "/home/ann" the first
// is passed over and the home's default taken; with no XDG_DATA_HOME and "home/ann" nothing is
// left, and the answer is empty rather than a path relative to the current directory.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataDirForTest,
    ::testing::Values(
        PlaceCase{"XDG_DATA_HOME wins", "/data/ann", "/home/ann", "/data/ann/kelvanto"},
        PlaceCase{"unset: the home's default", nullptr, "/home/ann",
                  "/home/ann/.local/share/kelvanto"},
        PlaceCase{"empty counts as unset", "", "/home/ann", "/home/ann/.local/share/kelvanto"},
        PlaceCase{"a relative one is ignored", "data", "/home/ann",
                  "/home/ann/.local/share/kelvanto"},
        PlaceCase{"no home and no XDG_DATA_HOME: none", nullptr, nullptr, ""},
        PlaceCase{"a relative home is none", nullptr, "home/ann", ""},
        PlaceCase{"XDG_DATA_HOME without a home", "/data", nullptr, "/data/kelvanto"}));

struct TreeCase {
  const char* dir;
  bool install;
};

class InstallDirectoryTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(InstallDirectoryTest, IsTold) {
  EXPECT_EQ(host::IsInstallDirectory(GetParam().dir), GetParam().install) << GetParam().dir;
}

// Whole path components decide, not their first letters: /usrx is not under /usr, and binaries is
// not bin. A last component bin or sbin counts even in a home, whereas opt in a home does not.
INSTANTIATE_TEST_SUITE_P(Dirs, InstallDirectoryTest,
                         ::testing::Values(TreeCase{"/usr/bin", true},
                                           TreeCase{"/usr/local/bin", true}, TreeCase{"/usr", true},
                                           TreeCase{"/opt/kv/bin", true}, TreeCase{"/bin", true},
                                           TreeCase{"/sbin", true}, TreeCase{"/usrx/tools", false},
                                           TreeCase{"/home/ann/.local/bin", true},
                                           TreeCase{"/home/ann/src/kv/build/bin", true},
                                           TreeCase{"/home/ann/sbin", true},
                                           TreeCase{"/home/ann/.local/share/kelvanto", false},
                                           TreeCase{"/home/ann/binaries", false},
                                           TreeCase{"/home/ann/opt", false}, TreeCase{"/", false}));

// The environment variables of the data directory, set for one test and put back after it.
class DataDirTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The values are copied, since a later setenv may end the life of the text getenv points to.
    // nullopt marks a variable that was not set, which is not the same as an empty one.
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      // A variable that was missing is removed again; setting it to "" would leave the tests that
      // follow an environment they did not start with.
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
    HostTest::TearDown();
  }
  static void Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

  // The mask drops the file type and keeps the permission bits. A path that is not there gives 0,
  // which matches no mode expected here.
  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  hosttest::TempTree tree_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DataDirTest, TheDefaultIsMadePrivateWithItsParents) {
  Set("HOME", tree_.Root());
  ::unsetenv("XDG_DATA_HOME");
  // Filled beforehand, so that the empty string below shows that success clears it.
  std::string culprit = "unchanged";
  EXPECT_EQ(host::PrepareUserDataDir(culprit), host::DataDirProblem::None);
  EXPECT_EQ(culprit, "");
  EXPECT_EQ(ModeOf(tree_.Path(".local")), 0700u);
  EXPECT_EQ(ModeOf(tree_.Path(".local/share")), 0700u);
  EXPECT_EQ(ModeOf(tree_.Path(".local/share/kelvanto")), 0700u);
}

// chmod sets the mode outright, whatever the umask, so 0755 can be told from the 0700 of a
// directory newly made.
TEST_F(DataDirTest, AnExistingDirectoryKeepsItsMode) {
  tree_.MakeDir("data");
  tree_.MakeDir("data/kelvanto");
  ::chmod(tree_.Path("data/kelvanto").c_str(), 0755);
  Set("XDG_DATA_HOME", tree_.Path("data"));
  std::string culprit;
  EXPECT_EQ(host::PrepareUserDataDir(culprit), host::DataDirProblem::None);
  EXPECT_EQ(ModeOf(tree_.Path("data/kelvanto")), 0755u);
}

// The parents of the default are made, but a directory named by XDG_DATA_HOME has to exist. The
// culprit is that directory, not the kelvanto under it.
TEST_F(DataDirTest, AMissingXdgDataHomeIsNotMade) {
  Set("XDG_DATA_HOME", tree_.Path("gone"));
  std::string culprit;
  EXPECT_EQ(host::PrepareUserDataDir(culprit), host::DataDirProblem::Missing);
  EXPECT_EQ(culprit, tree_.Path("gone"));
  EXPECT_FALSE(hosttest::Exists(tree_.Path("gone")));
}

// A session without HOME (some service managers start programs so) still finds the user's
// store, through the account's home, instead of one at the root of the file system.
TEST_F(DataDirTest, WithoutHomeTheAccountsHomeHoldsIt) {
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(host::UserDataDir(), std::string(account->pw_dir) + "/.local/share/kelvanto");
  EXPECT_EQ(host::ProgramFilesDir("/usr/bin"), host::UserDataDir());
}

TEST_F(DataDirTest, AFileWhereTheDirectoryBelongsIsUnwritable) {
  tree_.MakeDir("data");
  tree_.WriteFile("data/kelvanto", "not a directory");
  Set("XDG_DATA_HOME", tree_.Path("data"));
  std::string culprit;
  EXPECT_EQ(host::PrepareUserDataDir(culprit), host::DataDirProblem::Unwritable);
  EXPECT_EQ(culprit, tree_.Path("data/kelvanto"));
  // The file in the way is reported and left as it was.
  EXPECT_EQ(hosttest::ReadFile(tree_.Path("data/kelvanto")), "not a directory");
}

TEST_F(DataDirTest, AReadOnlyDataHomeIsUnwritable) {
  // Permission bits do not hold root back, so mode 0555 would not make the call fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
  tree_.MakeDir("data");
  ::chmod(tree_.Path("data").c_str(), 0555);
  Set("XDG_DATA_HOME", tree_.Path("data"));
  std::string culprit;
  EXPECT_EQ(host::PrepareUserDataDir(culprit), host::DataDirProblem::Unwritable);
  ::chmod(tree_.Path("data").c_str(), 0755);
}

TEST_F(DataDirTest, TheSurfaceCallGivesTheDosPathOrTheCulprit) {
  tree_.MakeDir("data");
  Set("XDG_DATA_HOME", tree_.Path("data"));
  char place[256];
  ASSERT_EQ(GetUserDataDir(place, sizeof place), 0);
  std::string dos;
  ASSERT_TRUE(host::HostToDos(tree_.Path("data/kelvanto"), dos));
  // On success the buffer holds the DOS form with a closing backslash, ready for a file name.
  EXPECT_EQ(std::string(place), dos + "\\");

  // A data directory on no drive.
  UseDrives(("C=" + tree_.Path("elsewhere")).c_str());
  // With C: moved to elsewhere, data/kelvanto has no DOS name, so the buffer gets the host path
  // along with the code. The same buffer carries the missing directory further down.
  EXPECT_EQ(GetUserDataDir(place, sizeof place), DATADIR_NODOSNAME);
  EXPECT_EQ(std::string(place), tree_.Path("data/kelvanto"));
  UseDrives(nullptr);

  Set("XDG_DATA_HOME", tree_.Path("gone"));
  EXPECT_EQ(GetUserDataDir(place, sizeof place), DATADIR_MISSING);
  EXPECT_EQ(std::string(place), tree_.Path("gone"));
}

// app exists and is no install directory, so it is used itself. bin and /usr/bin are install
// directories and missing does not exist, so all three lead to the data directory.
TEST_F(DataDirTest, TheProgramsOwnDirectoryWhenItIsTheUsers) {
  Set("XDG_DATA_HOME", tree_.Path("data"));
  tree_.MakeDir("app");
  tree_.MakeDir("bin");
  EXPECT_EQ(host::ProgramFilesDir(tree_.Path("app")), tree_.Path("app"));
  EXPECT_EQ(host::ProgramFilesDir(tree_.Path("bin")), tree_.Path("data/kelvanto"));
  EXPECT_EQ(host::ProgramFilesDir("/usr/bin"), tree_.Path("data/kelvanto"));
  EXPECT_EQ(host::ProgramFilesDir(tree_.Path("missing")), tree_.Path("data/kelvanto"));
  EXPECT_FALSE(hosttest::Exists(tree_.Path("data"))) << "looking made the directory";
}

}  // namespace
