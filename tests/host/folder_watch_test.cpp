// The folder watch on a tree of its own: what counts as a change, folders made under a watched
// one or in place of a missing one, and a burst drained at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/host/folder_watch.h"
#include "tests/host/host_test_support.h"

namespace {

// One round of the test: the watch starts on the folders SetUp made, before runs if it is set,
// then change runs, and changed is what the drain after it must answer.
struct WatchCase {
  const char* what;
  std::function<void(const hosttest::TempTree&)> before;  // after Watch, drained first
  std::function<void(const hosttest::TempTree&)> change;
  bool changed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WatchCase; a case is then printed by its what text rather than as raw bytes.
void PrintTo(const WatchCase& c, std::ostream* out) {
  *out << c.what;
}

class FolderWatchTest : public ::testing::TestWithParam<WatchCase> {
 protected:
  // Parents come before their children. home is made without home/apps, so the second folder the
  // test watches is missing when the watch begins.
  void SetUp() override {
    tree.MakeDir("data");
    tree.MakeDir("data/apps");
    tree.MakeDir("data/apps/sub");
    tree.MakeDir("home");
  }
  // Whether the watch's descriptor turns readable within a short while and Drain tells a change.
  static bool Changed(host::FolderWatch& watch) {
    // The result of poll is not looked at: after 200 ms without an event Drain is asked all the
    // same, so a quiet case ends in false instead of hanging.
    pollfd wait{watch.Descriptor(), POLLIN, 0};
    ::poll(&wait, 1, 200);
    return watch.Drain();
  }
  hosttest::TempTree tree;
};

TEST_P(FolderWatchTest, TellsWhatChangedInTheFolders) {
  const WatchCase& c = GetParam();
  host::FolderWatch watch;
  ASSERT_TRUE(watch.Watch({tree.Path("data/apps"), tree.Path("home/apps")}, 2)) << c.what;
  if (c.before) {
    c.before(tree);
    // Uses up the events of before, so that only those of change can count below; the answer
    // itself does not matter here.
    Changed(watch);
  }
  c.change(tree);
  EXPECT_EQ(Changed(watch), c.changed) << c.what;
  EXPECT_FALSE(watch.Drain()) << c.what << ": all was read at once";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FolderWatchTest,
    ::testing::Values(
        WatchCase{"nothing", nullptr, [](const hosttest::TempTree&) {}, false},
        WatchCase{"a file written", nullptr,
                  [](const hosttest::TempTree& t) { t.WriteFile("data/apps/a.desktop", "x"); },
                  true},
        WatchCase{
            "a file removed",
            [](const hosttest::TempTree& t) { t.WriteFile("data/apps/a.desktop", "x"); },
            [](const hosttest::TempTree& t) { std::remove(t.Path("data/apps/a.desktop").c_str()); },
            true},
        WatchCase{"a file moved in, as a package puts it in place",
                  [](const hosttest::TempTree& t) { t.WriteFile("data/new.tmp", "x"); },
                  [](const hosttest::TempTree& t) {
                    // The file was written in data, outside the watched folders, so this rename is
                    // the only thing that touches data/apps.
                    std::rename(t.Path("data/new.tmp").c_str(),
                                t.Path("data/apps/b.desktop").c_str());
                  },
                  true},
        WatchCase{"a file in a subfolder", nullptr,
                  [](const hosttest::TempTree& t) { t.WriteFile("data/apps/sub/c.desktop", "x"); },
                  true},
        WatchCase{
            "a file in a subfolder made after the watch began",
            [](const hosttest::TempTree& t) { t.MakeDir("data/apps/later"); },
            [](const hosttest::TempTree& t) { t.WriteFile("data/apps/later/d.desktop", "x"); },
            true},
        WatchCase{"a file in the folder that was missing, once it is made",
                  [](const hosttest::TempTree& t) { t.MakeDir("home/apps"); },
                  [](const hosttest::TempTree& t) { t.WriteFile("home/apps/e.desktop", "x"); },
                  true},
        WatchCase{"the missing folder's parent: its other files do not count", nullptr,
                  [](const hosttest::TempTree& t) { t.WriteFile("home/notes.txt", "x"); }, false},
        WatchCase{"the folder above a watched one does not count", nullptr,
                  [](const hosttest::TempTree& t) { t.WriteFile("data/other.txt", "x"); }, false},
        WatchCase{"a burst of 300 files, read at once", nullptr,
                  [](const hosttest::TempTree& t) {
                    // Makes burst0.desktop to burst299.desktop before the first drain; the test's
                    // closing Drain fails if that one call leaves events that count unread.
                    for (int k = 0; k < 300; ++k)
                      t.WriteFile("data/apps/burst" + std::to_string(k) + ".desktop", "x");
                  },
                  true}));

}  // namespace
