// The watched stamp of a file: after whatever is done to the file or its name (in any case),
// and the watch's descriptor read, its stamp is the file's; while nothing was read from the
// descriptor it is the one kept (no look at the file), unless that one is too young to keep.
#include "platform/host/watched_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/host/drive_map.h"
#include "tests/host/host_test_support.h"

namespace {

constexpr std::int64_t KeptAtOnce = 0;
constexpr std::int64_t NeverKept = std::int64_t(1) << 62;

bool SameFile(const FILESTAMP& a, const FILESTAMP& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.writtenNs == b.writtenNs && a.changedNs == b.changedNs;
}

class WatchedStampTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    tree.MakeDir("bar");
    tree.MakeDir("elsewhere");
    tree.WriteFile("bar/KELVANTO.STP", "first");
    ASSERT_TRUE(host::HostToDos(tree.Path("bar/KELVANTO.STP"), dos));
  }
  // The stamp as the watch gives it and as a look at the file gives it; equal when both fail.
  void ExpectTheFilesStamp(host::WatchedStamp& watch) {
    FILESTAMP watched{}, looked{};
    BOOL found = GetFileStamp(dos.c_str(), &looked);
    ASSERT_EQ(watch.Stamp(dos.c_str(), &watched), found);
    if (found) {
      EXPECT_TRUE(SameFile(watched, looked));
    }
  }
  hosttest::TempTree tree;
  std::string dos;
};

void Write(const std::string& path, const char* text, int flags) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | flags, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, text, std::char_traits<char>::length(text)),
            ssize_t(std::char_traits<char>::length(text)));
  ::close(fd);
}

TEST_F(WatchedStampTest, AfterEachChangeTheStampIsTheFilesOwn) {
  ASSERT_EQ(::link(tree.Path("bar/KELVANTO.STP").c_str(), tree.Path("elsewhere/other").c_str()), 0);
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::string store = tree.Path("bar/KELVANTO.STP");
  const std::string other = tree.Path("elsewhere/other");
  const std::string lower = tree.Path("bar/kelvanto.stp");
  const Change changes[] = {
      {"written in place", [&] { Write(store, "more", O_APPEND); }},
      {"written through another name in another folder", [&] { Write(other, "!", O_APPEND); }},
      {"cut through another name", [&] { ASSERT_EQ(::truncate(other.c_str(), 2), 0); }},
      {"its mode changed", [&] { ASSERT_EQ(::chmod(store.c_str(), 0600), 0); }},
      {"replaced by a file renamed over it",
       [&] {
         tree.WriteFile("bar/new", "replacement");
         ASSERT_EQ(::rename(tree.Path("bar/new").c_str(), store.c_str()), 0);
       }},
      {"the replacement written in place", [&] { Write(store, "again", O_APPEND); }},
      {"removed", [&] { ASSERT_EQ(::unlink(store.c_str()), 0); }},
      {"made anew in small letters", [&] { Write(lower, "new", 0); }},
      {"that one written in place", [&] { Write(lower, "more", O_APPEND); }},
      {"that one removed, and one of the name as spelt made",
       [&] {
         ASSERT_EQ(::unlink(lower.c_str()), 0);
         Write(store, "spelt", 0);
       }},
  };
  host::WatchedStamp watch(KeptAtOnce);
  ASSERT_TRUE(watch.Watch(dos.c_str()));
  ASSERT_GE(watch.Descriptor(), 0);
  ExpectTheFilesStamp(watch);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    watch.Drain();
    ExpectTheFilesStamp(watch);
    // Asked again with nothing new, it gives the same.
    ExpectTheFilesStamp(watch);
  }
}

TEST_F(WatchedStampTest, UntilTheDescriptorIsReadTheKeptStampStandsUnlessItIsYoung) {
  for (std::int64_t settle : {KeptAtOnce, NeverKept}) {
    SCOPED_TRACE(settle == KeptAtOnce ? "kept at once" : "never kept");
    tree.WriteFile("bar/KELVANTO.STP", "first");
    host::WatchedStamp watch(settle);
    ASSERT_TRUE(watch.Watch(dos.c_str()));
    FILESTAMP before{}, after{};
    ASSERT_EQ(watch.Stamp(dos.c_str(), &before), TRUE);
    Write(tree.Path("bar/KELVANTO.STP"), "longer than before", O_TRUNC);
    ASSERT_EQ(watch.Stamp(dos.c_str(), &after), TRUE);
    // The kept stamp is given as taken now, as a look now would take it.
    EXPECT_GE(after.takenNs, before.takenNs);
    EXPECT_EQ(after.size, settle == KeptAtOnce ? before.size : 18);
    watch.Drain();
    ExpectTheFilesStamp(watch);
  }
}

TEST_F(WatchedStampTest, WhereAWatchCouldMissAChangeEachStampIsALook) {
  ASSERT_EQ(::symlink(tree.Path("elsewhere/target").c_str(), tree.Path("bar/LINKED.STP").c_str()),
            0);
  tree.WriteFile("elsewhere/target", "target");
  std::string linked;
  ASSERT_TRUE(host::HostToDos(tree.Path("bar/LINKED.STP"), linked));
  host::WatchedStamp watch(KeptAtOnce);
  EXPECT_FALSE(watch.Watch(linked.c_str()));
  EXPECT_EQ(watch.Descriptor(), -1);
  FILESTAMP first{}, second{};
  ASSERT_EQ(watch.Stamp(linked.c_str(), &first), TRUE);
  Write(tree.Path("elsewhere/target"), " grown", O_APPEND);
  ASSERT_EQ(watch.Stamp(linked.c_str(), &second), TRUE);
  EXPECT_EQ(second.size, first.size + 6);

  // Another file than the watched one is looked at, as is the watched one once its folder went.
  ASSERT_TRUE(watch.Watch(dos.c_str()));
  std::string target;
  ASSERT_TRUE(host::HostToDos(tree.Path("elsewhere/target"), target));
  ASSERT_EQ(watch.Stamp(target.c_str(), &first), TRUE);
  EXPECT_EQ(first.size, 12);
  ExpectTheFilesStamp(watch);
  ASSERT_EQ(::rename(tree.Path("bar").c_str(), tree.Path("moved").c_str()), 0);
  tree.MakeDir("bar");
  tree.WriteFile("bar/KELVANTO.STP", "in the new folder");
  watch.Drain();
  EXPECT_EQ(watch.Descriptor(), -1);
  ExpectTheFilesStamp(watch);
}

}  // namespace
