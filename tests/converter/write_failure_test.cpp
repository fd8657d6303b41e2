// A store that cannot be written is reported, the old one stays as it was, and the program
// ends with status 2. Also the store of a drive's root directory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "converter/run_converter.h"
#include "platform/host/drive_map.h"
#include "platform/win/user.h"
#include "tests/converter/conversion_dir.h"
#include "tests/converter/old_file.h"
#include "tests/converter/recording_message_box.h"

namespace {

// The third string is the expected work path. It goes into ExpectedStore but not into the INI
// text.
OldFile OneEntry() {
  OldFile file;
  file.menus = {{"Tools", {{"Editor", "c:\\apps\\edit.exe", "C:\\APPS\\"}}}};
  return file;
}

// Differs from the converted store in content and in size: one entry makes 3124 + 344 = 3468
// bytes. Both sizes are above the 1024 bytes of the FileSizeLimit case, so that limit stops the
// new store part way.
const std::string OldStore(4000, '\x5A');

class WriteFailure : public ConversionDir {
 protected:
  // Runs the conversion itself, so the INI file and the obstacle must be in place before the call.
  // dosDir has to end in a backslash, as the name is appended directly.
  void ExpectRefused(const std::string& dosDir) {
    EXPECT_EQ(Convert(), 0);
    EXPECT_EQ(ExitStatusFor(0), 2);
    // Stops here unless there is exactly one box, because the next line indexes the list.
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    const RecordedBox& box = RecordedBoxes()[0];
    EXPECT_EQ(box.owner, 0);
    EXPECT_EQ(box.caption, "Kelvanto II Converter");
    EXPECT_EQ(box.text, "KELVANTO.STP could not be written:\n" + dosDir + "KELVANTO.STP");
    EXPECT_EQ(box.style & MB_TYPEMASK, MB_OK);
    // The exact list of names also shows that a failed write leaves no extra file behind.
    EXPECT_EQ(Names(), (std::vector<std::string>{"KELVANTO.INI", "KELVANTO.STP"}));
  }
};

enum class Obstacle { ReadOnlyStore, DirectoryOfTheStoresName, ReadOnlyDirectory, FileSizeLimit };

struct FailureCase {
  const char* name;
  Obstacle obstacle;
};

// Makes a failing test print the case's name instead of the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class RefusedStore : public WriteFailure, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // Each case that needs an old store writes it before raising the obstacle, which could otherwise
  // stop the test's own write.
  void Prepare(Obstacle obstacle) {
    switch (obstacle) {
      case Obstacle::ReadOnlyStore:
        WriteFile("KELVANTO.STP", OldStore);
        ASSERT_EQ(::chmod(HostPath("KELVANTO.STP").c_str(), 0444), 0);
        break;
      case Obstacle::DirectoryOfTheStoresName:
        ASSERT_EQ(::mkdir(HostPath("KELVANTO.STP").c_str(), 0755), 0);
        break;
      case Obstacle::ReadOnlyDirectory:
        WriteFile("KELVANTO.STP", OldStore);
        // Without write permission on the directory no name in it can be created, renamed or
        // removed, while the mode of the old store itself is left alone.
        ASSERT_EQ(::chmod(HostDir().c_str(), 0555), 0);
        break;
      case Obstacle::FileSizeLimit:
        // A write error that holds for root too: files may not grow beyond 1024 bytes.
        WriteFile("KELVANTO.STP", OldStore);
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &savedLimit_), 0);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the converter can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Set before the limit changes, so TearDown restores the signal even if setrlimit fails.
        limited_ = true;
        struct rlimit small = savedLimit_;
        // Lowering the soft limit alone lets TearDown raise it again without privileges.
        small.rlim_cur = 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        break;
    }
  }

  // The limit and the signal belong to the whole process, so they are put back before the base
  // class cleans up and later tests run.
  void TearDown() override {
    if (limited_) {
      ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
      std::signal(SIGXFSZ, SIG_DFL);
    }
    WriteFailure::TearDown();
  }

 private:
  struct rlimit savedLimit_ {};
  bool limited_ = false;
};

TEST_P(RefusedStore, LeavesTheOldStoreAsItWas) {
  const FailureCase& c = GetParam();
  // Root passes over directory permissions, but not over the read-only attribute of a file.
  if (c.obstacle == Obstacle::ReadOnlyDirectory && ::geteuid() == 0) {
    GTEST_SKIP() << "root may write into a read-only directory";
  }
  // Written before Prepare, since the read-only directory would refuse a new file.
  WriteFile("KELVANTO.INI", IniText(OneEntry()));
  Prepare(c.obstacle);

  // DosDir has no trailing backslash here, unlike in a drive's root.
  ExpectRefused(DosDir() + "\\");

  // In this case there is no old content to compare, so the check is that the directory was not
  // removed or replaced.
  if (c.obstacle == Obstacle::DirectoryOfTheStoresName) {
    struct stat info;
    ASSERT_EQ(::stat(HostPath("KELVANTO.STP").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
  } else {
    std::string kept;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", kept));
    EXPECT_EQ(kept, OldStore);
  }
}

const FailureCase FailureCases[] = {
    {"ReadOnlyStore", Obstacle::ReadOnlyStore},
    {"DirectoryOfTheStoresName", Obstacle::DirectoryOfTheStoresName},
    {"ReadOnlyDirectory", Obstacle::ReadOnlyDirectory},
    {"FileSizeLimit", Obstacle::FileSizeLimit},
};

INSTANTIATE_TEST_SUITE_P(Obstacles, RefusedStore, ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The new store must go into the existing lower-case file. On a host that tells case apart, a
// second file in capitals would mean that the old one was missed.
TEST_F(WriteFailure, AWritableStoreIsReplacedWhateverTheCaseOfItsName) {
  WriteFile("KELVANTO.INI", IniText(OneEntry()));
  WriteFile("kelvanto.stp", OldStore);
  EXPECT_EQ(Convert(), 1);
  std::string store;
  ASSERT_TRUE(ReadFile("kelvanto.stp", store));
  EXPECT_EQ(store, ExpectedStore(OneEntry()));
  EXPECT_FALSE(Exists("KELVANTO.STP"));
}

// The current directory is the root of drive D:, mapped onto the test's directory.
class RootDirectory : public WriteFailure {
 protected:
  void SetUp() override {
    // Comes first because the mapping below needs the test's directory.
    WriteFailure::SetUp();
    const char* drives = std::getenv("KELVANTO_DRIVES");
    if (drives != nullptr) savedDrives_ = drives;
    hadDrives_ = drives != nullptr;
    ASSERT_EQ(::setenv("KELVANTO_DRIVES", ("D=" + HostDir()).c_str(), 1), 0);
    // Follows the setenv, and the check of DosDir then confirms that the new mapping is in force.
    host::ResetDrives();
    ASSERT_EQ(DosDir(), "D:\\");
  }
  void TearDown() override {
    if (hadDrives_) {
      ::setenv("KELVANTO_DRIVES", savedDrives_.c_str(), 1);
    } else {
      ::unsetenv("KELVANTO_DRIVES");
    }
    WriteFailure::TearDown();
  }

 private:
  std::string savedDrives_;
  // Tells a variable that was not set from one set to "", since TearDown must unset the first and
  // restore the second.
  bool hadDrives_ = false;
};

TEST_F(RootDirectory, TheStoreIsWrittenThere) {
  WriteFile("KELVANTO.INI", IniText(OneEntry()));
  EXPECT_EQ(Convert(), 1);
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, ExpectedStore(OneEntry()));
}

// The directory "D:\" already ends in a backslash, so the message must say "D:\KELVANTO.STP"
// without a doubled one.
TEST_F(RootDirectory, AFailureNamesThePathWithOneBackslash) {
  WriteFile("KELVANTO.INI", IniText(OneEntry()));
  WriteFile("KELVANTO.STP", OldStore);
  ASSERT_EQ(::chmod(HostPath("KELVANTO.STP").c_str(), 0444), 0);
  ExpectRefused("D:\\");
}

}  // namespace
