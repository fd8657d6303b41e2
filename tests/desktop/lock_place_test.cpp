// The single-instance lock in hostile layouts: a second bar is always refused, and nothing
// outside a directory of the user's own is written or followed.
#include "platform/desktop/lock_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// Builds a directory tree for each layout case, lets the case spoil one or more places in it, and
// then asks for the same instance lock twice from this one process. The first request must succeed
// and the second be refused, unless the case says that no place is fit, when both must report
// that. Afterwards the decoy file must still hold its text and the untouchable directory must
// still be empty, which shows that no lock was written through a link or into a directory that
// should have been passed over. A last test checks that different keys do not block one another.
constexpr const char* Key = "7";
// Must be the file name that the lock gets for Key. If the two drift apart, the cases that plant a
// link, directory or fifo under this name put it beside the real lock and no longer test anything.
constexpr const char* LockName = "kvmain-7.lock";
// Not empty, so that opening the decoy with truncation is noticed as well as writing to it.
constexpr const char* DecoyText = "not a lock\n";

// A base directory with a private home and program directory, a decoy file whose bytes must
// stay, and a directory that must stay empty.
struct Layout {
  // Stays the first member: members are initialised in the order of declaration, and decoy and
  // untouchable call base.File in their initialisers.
  TempDir base;
  LockPlaces places;
  std::string decoy = base.File("decoy");
  std::string untouchable = base.File("untouchable");
  // Leaves runtimeDir unset, so a case that wants one calls Runtime() or assigns a path itself.
  Layout() {
    ::mkdir(base.File("home").c_str(), 0700);
    ::mkdir(base.File("program").c_str(), 0700);
    ::mkdir(untouchable.c_str(), 0700);
    std::ofstream(decoy) << DecoyText;
    places.homeDir = base.File("home");
    places.programDir = base.File("program");
  }
  std::string Runtime() {
    std::string dir = base.File("runtime");
    ::mkdir(dir.c_str(), 0700);
    places.runtimeDir = dir;
    return dir;
  }
  // Makes .cache but not the kelvanto entry below it; the path is returned so that the case can
  // put a link, a file or an open directory there.
  std::string Cache() {
    std::string dir = places.homeDir + "/.cache";
    ::mkdir(dir.c_str(), 0700);
    return dir + "/kelvanto";
  }
};

// A directory that belongs to another user: one made and given away when the test may do
// that, else the root directory (never this user's then).
std::string OthersDirectory(Layout& layout) {
  if (::getuid() != 0) return "/";
  std::string dir = layout.base.File("others");
  ::mkdir(dir.c_str(), 0700);
  EXPECT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
  return dir;
}

// A file that cannot be opened gives an empty string, so a decoy that was removed also fails the
// comparison with DecoyText.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A directory that cannot be opened counts as not empty, so the check also fails when the
// directory itself has gone.
bool EmptyDirectory(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  int entries = 0;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") ++entries;
  }
  ::closedir(dir);
  return entries == 0;
}

struct LayoutCase {
  const char* name;
  std::function<void(Layout&)> make;
  bool noPlace = false;  // no directory of the list may hold the lock
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const LayoutCase& row, std::ostream* out) {
  *out << row.name;
}

class HostileLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HostileLayoutTest, NeverLetsTwoBarsRunNorWritesOutside) {
  Layout layout;
  ASSERT_FALSE(layout.base.Path().empty());
  GetParam().make(layout);
  // Nothing releases the lock between the two calls. Both come from the same process, so the
  // refusal must not depend on the holder being a different one.
  LockResult first = TakeInstanceLock(layout.places, Key);
  LockResult second = TakeInstanceLock(layout.places, Key);
  if (GetParam().noPlace) {
    EXPECT_EQ(first, LockResult::NoPrivatePlace);
    EXPECT_EQ(second, LockResult::NoPrivatePlace);
  } else {
    EXPECT_EQ(first, LockResult::Taken);
    EXPECT_EQ(second, LockResult::HeldByAnother);
    EXPECT_EQ(InstanceLockHolder(layout.places, Key), ::getpid());
  }
  EXPECT_EQ(FileText(layout.decoy), DecoyText) << "written through a link";
  EXPECT_TRUE(EmptyDirectory(layout.untouchable)) << "a lock was made where it does not belong";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HostileLayoutTest,
    ::testing::Values(
        LayoutCase{"PrivateRuntimeDir", [](Layout& l) { l.Runtime(); }},
        LayoutCase{"NoRuntimeDir", [](Layout&) {}},
        LayoutCase{"RuntimeDirOfAnotherUser",
                   [](Layout& l) { l.places.runtimeDir = OthersDirectory(l); }},
        LayoutCase{"RuntimeDirOpenToAll",
                   [](Layout& l) {
                     l.places.runtimeDir = l.untouchable;
                     ::chmod(l.untouchable.c_str(), 0777);
                   }},
        LayoutCase{"RuntimeDirOthersMayEnter",
                   [](Layout& l) {
                     // Mode 0755 lets others enter and read but not write, and even so the lock
                     // must go elsewhere. Using the untouchable directory here makes a lock left
                     // in it show up in the final check.
                     l.places.runtimeDir = l.untouchable;
                     ::chmod(l.untouchable.c_str(), 0755);
                   }},
        LayoutCase{"RuntimeDirALink",
                   [](Layout& l) {
                     l.places.runtimeDir = l.base.File("link");
                     // A failed ASSERT leaves only this lambda; the test body goes on to the lock
                     // calls, with the failure already recorded.
                     ASSERT_EQ(::symlink(l.untouchable.c_str(), l.places.runtimeDir.c_str()), 0);
                   }},
        LayoutCase{"RuntimeDirAFile", [](Layout& l) { l.places.runtimeDir = l.decoy; }},
        LayoutCase{"RuntimeDirRelative", [](Layout& l) { l.places.runtimeDir = "runtime"; }},
        LayoutCase{"LockFileALink",
                   [](Layout& l) {
                     ASSERT_EQ(::symlink(l.decoy.c_str(), (l.Runtime() + "/" + LockName).c_str()),
                               0);
                   }},
        LayoutCase{"LockFileASecondNameOfAnother",
                   [](Layout& l) {
                     // A hard link is an ordinary file to open and lstat, unlike a symbolic one.
                     // It shares its contents with the decoy, so any write under the lock's name
                     // would change the decoy's text.
                     ASSERT_EQ(::link(l.decoy.c_str(), (l.Runtime() + "/" + LockName).c_str()), 0);
                   }},
        LayoutCase{"LockFileADirectory",
                   [](Layout& l) { ::mkdir((l.Runtime() + "/" + LockName).c_str(), 0700); }},
        LayoutCase{"LockFileADirectoryWithFiles",
                   [](Layout& l) {
                     std::string dir = l.Runtime() + "/" + LockName;
                     ::mkdir(dir.c_str(), 0700);
                     // With a file inside, a plain rmdir cannot clear the name, yet the first
                     // request must still end with the lock taken.
                     std::ofstream(dir + "/inside") << "x";
                   }},
        LayoutCase{"LockFileAFifo",
                   [](Layout& l) { ::mkfifo((l.Runtime() + "/" + LockName).c_str(), 0600); }},
        LayoutCase{
            "CacheDirALink",
            [](Layout& l) { ASSERT_EQ(::symlink(l.untouchable.c_str(), l.Cache().c_str()), 0); }},
        LayoutCase{"CacheDirOpenToAll",
                   [](Layout& l) {
                     ::mkdir(l.Cache().c_str(), 0700);
                     ::chmod(l.Cache().c_str(), 0777);
                   }},
        LayoutCase{"CacheDirAFile", [](Layout& l) { std::ofstream(l.Cache()) << "x"; }},
        LayoutCase{"HomeOpenToAll", [](Layout& l) { ::chmod(l.places.homeDir.c_str(), 0777); }},
        LayoutCase{"NothingPrivate",
                   [](Layout& l) {
                     // Runtime, home and program directory are all open to everyone here, so no
                     // candidate is left and the row sets noPlace.
                     l.places.runtimeDir = l.untouchable;
                     ::chmod(l.untouchable.c_str(), 0777);
                     ::chmod(l.places.homeDir.c_str(), 0777);
                     ::chmod(l.places.programDir.c_str(), 0777);
                   },
                   true}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// The lock is kept while a later bar on another key starts: keys are independent.
TEST(InstanceLockTest, KeysOfOtherDisplaysAreApart) {
  Layout layout;
  layout.Runtime();
  EXPECT_EQ(TakeInstanceLock(layout.places, "1"), LockResult::Taken);
  EXPECT_EQ(TakeInstanceLock(layout.places, "2"), LockResult::Taken);
  // Key "3" was not taken in this layout, so its holder is 0, although this process holds "1" and
  // "2".
  EXPECT_EQ(InstanceLockHolder(layout.places, "3"), 0);
}

}  // namespace
