// A save keeps what it should: the store's mode and owner, the file behind a symbolic link, the
// bytes on the disk before the rename, and another program's save, which it never comes between.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/kernel.h"
#include "store/save_report.h"
#include "store/store_change.h"
#include "store/store_file.h"
#include "store/store_lock.h"
#include "store/store_watch.h"
#include "tests/store/store_fixture.h"

namespace {

// What the save asks of the disk, in order, while a test listens: the files synced (by the
// names they have then) and the renames.
bool listening = false;
std::vector<std::string> diskCalls;

std::string NameOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  ssize_t length = ::readlink(link, target, sizeof target - 1);
  return length > 0 ? std::string(target, std::size_t(length)) : "?";
}

std::string BaseName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

// Stand in for the C library's calls in this test program, and pass them on.
extern "C" int fsync(int fd) {
  if (listening) diskCalls.push_back("sync " + NameOfDescriptor(fd));
  return ::fdatasync(fd);
}

extern "C" int rename(const char* from, const char* to) {
  if (listening) diskCalls.push_back("rename " + BaseName(from) + " " + BaseName(to));
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

class SaveKeepsTest : public StoreFileTest {
 protected:
  void SetUp() override {
    StoreFileTest::SetUp();
    StoreImage image;
    image.AddMenu("Tools");
    WriteStore(image.Bytes());
    LoadStore();
  }
  void TearDown() override {
    listening = false;
    SetSaveFailureReporter(nullptr);
    StoreFileTest::TearDown();
  }
  struct stat Look(const std::string& path) const {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0);
    return st;
  }
  std::vector<std::string> Names(const std::string& dir) const {
    std::vector<std::string> names;
    DIR* listing = ::opendir(dir.c_str());
    while (dirent* entry = listing != nullptr ? ::readdir(listing) : nullptr) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    if (listing != nullptr) ::closedir(listing);
    return names;
  }
};

struct AccessCase {
  const char* name;
  mode_t mode;
  bool anotherUsers;  // else the user's own
};

const AccessCase AccessCases[] = {
    {"Private", 0600, false},
    {"GroupReadable", 0640, false},
    {"Everyones", 0644, false},
    {"AnotherUsers", 0660, true},
};

class SaveKeepsAccess : public SaveKeepsTest, public testing::WithParamInterface<AccessCase> {};

TEST_P(SaveKeepsAccess, ModeAndOwnerStay) {
  const AccessCase& c = GetParam();
  const uid_t owner = c.anotherUsers ? 65534 : ::geteuid();
  const gid_t group = c.anotherUsers ? 65534 : ::getegid();
  if (::chown(StorePath().c_str(), owner, group) != 0)
    GTEST_SKIP() << "giving a file away needs root";
  ASSERT_EQ(::chmod(StorePath().c_str(), c.mode), 0);
  const ino_t before = Look(StorePath()).st_ino;
  Settings.fOnTop = 1;

  ASSERT_EQ(SaveStore(), 1);

  struct stat after = Look(StorePath());
  EXPECT_NE(after.st_ino, before) << "a new file is put in place";
  EXPECT_EQ(after.st_mode & 07777, c.mode);
  EXPECT_EQ(after.st_uid, owner);
  EXPECT_EQ(after.st_gid, group);
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveKeepsAccess, testing::ValuesIn(AccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The store may be a link into another folder (a synced one, say): the file it names is
// replaced, beside itself, and the link stays a link.
TEST_F(SaveKeepsTest, ASaveThroughALinkReplacesTheFileItNames) {
  TempDir elsewhere;
  const std::string target = elsewhere.File("real.stp");
  ASSERT_EQ(::rename(StorePath().c_str(), target.c_str()), 0);
  ASSERT_EQ(::symlink(target.c_str(), StorePath().c_str()), 0);
  Settings.fOnTop = 1;

  ASSERT_EQ(SaveStore(), 1);

  EXPECT_TRUE(S_ISLNK(Look(StorePath()).st_mode));
  EXPECT_EQ(WordAt(ReadBytes(target), FileOffsetOfOnTop), 1);
  EXPECT_EQ(Names(elsewhere.Path()), std::vector<std::string>{"real.stp"});
  EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"KELVANTO.STP"});
}

// The new file reaches the disk before it takes the store's name, and the rename after it.
TEST_F(SaveKeepsTest, TheNewFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
  Settings.fOnTop = 1;
  diskCalls.clear();
  listening = true;
  ASSERT_EQ(SaveStore(), 1);
  listening = false;

  ASSERT_EQ(diskCalls.size(), 3u);
  EXPECT_EQ(diskCalls[0].rfind("sync " + dir_.Path() + "/KV", 0), 0u) << diskCalls[0];
  EXPECT_EQ(diskCalls[1].rfind("rename KV", 0), 0u) << diskCalls[1];
  EXPECT_EQ(diskCalls[1].substr(diskCalls[1].size() - 13), " KELVANTO.STP");
  EXPECT_EQ(diskCalls[2], "sync " + dir_.Path());
}

// Another program that holds the store's lock (its save under way) is waited for only briefly:
// the save is then pending, and made once the lock is free; where that program changed the
// store meanwhile, its store is taken up instead.
class HeldLockTest : public SaveKeepsTest {
 protected:
  void SetUp() override {
    SaveKeepsTest::SetUp();
    held_ = ::open(dir_.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held_, 0);
    ASSERT_EQ(::flock(held_, LOCK_EX), 0);
  }
  void TearDown() override {
    Release();
    SetStoreTakeUp(nullptr);
    SaveKeepsTest::TearDown();
  }
  void Release() {
    if (held_ >= 0) ::close(held_);
    held_ = -1;
  }
  int held_ = -1;
};

int takeUps = 0;
void CountedTakeUp() {
  ++takeUps;
  LoadStore();
}

TEST_F(HeldLockTest, ASaveWaitsBrieflyAndIsMadeOnceTheLockIsFree) {
  const std::vector<unsigned char> before = StoreBytes();
  SetStoreLockWait(50);
  Settings.fOnTop = 1;

  EXPECT_EQ(ChangeStore([](bool) { return true; }), StoreChange::Unsaved);
  EXPECT_TRUE(StoreSavePending());
  EXPECT_EQ(StoreBytes(), before);
  EXPECT_EQ(RetryPendingSave(), PendingSave::StillPending);

  Release();
  EXPECT_EQ(RetryPendingSave(), PendingSave::Made);
  EXPECT_FALSE(StoreSavePending());
  EXPECT_EQ(WordAt(StoreBytes(), FileOffsetOfOnTop), 1);
  EXPECT_EQ(RetryPendingSave(), PendingSave::None);
  SetStoreLockWait(BarStoreLockWait);
}

TEST_F(HeldLockTest, AStoreChangedWhileTheSaveWaitedIsTakenUpInstead) {
  takeUps = 0;
  SetStoreTakeUp(CountedTakeUp);
  SetStoreLockWait(50);
  Settings.fOnTop = 1;
  ASSERT_EQ(SaveStore(), 0);

  StoreImage other;
  other.AddMenu("Games");
  WriteStore(other.Bytes());
  Release();
  EXPECT_EQ(RetryPendingSave(), PendingSave::TakenUpInstead);
  EXPECT_EQ(takeUps, 1);
  EXPECT_FALSE(StoreSavePending());
  EXPECT_EQ(StoreBytes(), other.Bytes());
  EXPECT_STREQ(MenuTable[0].szName, "Games");
  SetStoreLockWait(BarStoreLockWait);
}

// A save whose box is still open adds none of its own: one box at a time, never a flood.
int boxes = 0;
void BoxThatSavesAgain(const char* path) {
  ++boxes;
  ReportSaveFailure(path);
}

TEST(SaveReport, ASaveFailedWhileTheBoxIsOpenAddsNoBox) {
  boxes = 0;
  SetSaveFailureReporter(BoxThatSavesAgain);
  ReportSaveFailure("C:\\KELVANTO.STP");
  EXPECT_EQ(boxes, 1);
  ReportSaveFailure("C:\\KELVANTO.STP");
  EXPECT_EQ(boxes, 2);
  SetSaveFailureReporter(nullptr);
}

}  // namespace
