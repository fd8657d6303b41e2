// File calls by DOS path: creating, the read-only attribute, reading at the end, closing, what
// is not a file, files of a unique name and the leftovers of killed saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"
#include "tests/host/host_test_support.h"
#include "tests/support/small_file_system.h"

namespace {

using hosttest::ReadFile;

class FileIoTest : public hosttest::HostTest {
 protected:
  // The DOS name of a file in the tree (drive C: holds every host path).
  std::string Dos(const std::string& relative) {
    std::string dos;
    EXPECT_TRUE(host::HostToDos(tree.Path(relative), dos));
    return dos;
  }
  HFILE Open(const std::string& relative, UINT style) {
    return OpenFile(Dos(relative).c_str(), &info, style);
  }
  hosttest::TempTree tree;
  OFSTRUCT info{};
};

TEST_F(FileIoTest, CreateMakesANewFileAndCutsAnExistingOne) {
  for (bool existed : {false, true}) {
    if (existed) tree.WriteFile("store.bin", std::string(500, 'x'));
    HFILE file = Open("store.bin", OF_CREATE | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR) << "existed " << existed;
    EXPECT_EQ(ReadFile(tree.Path("store.bin")), "");
    EXPECT_EQ(_lwrite(file, "abcdef", 6), 6u);
    EXPECT_EQ(_llseek(file, 2, 0), 2);
    char back[3];
    EXPECT_EQ(_lread(file, back, 3), 3u);
    EXPECT_EQ(std::string(back, 3), "cde");
    EXPECT_EQ(_llseek(file, 0, 2), 6);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadFile(tree.Path("store.bin")), "abcdef");
  }
}

// The attribute holds for root as well, which the host's permission check alone would not do.
TEST_F(FileIoTest, ReadOnlyFileIsRefusedForWritingWhoeverAsks) {
  tree.WriteFile("locked.stp", "kept", 0444);
  for (UINT style : {OF_WRITE, OF_READWRITE, OF_CREATE, OF_CREATE | OF_READWRITE}) {
    info.nErrCode = 0;
    EXPECT_EQ(Open("locked.stp", style), HFILE_ERROR) << "style " << style;
    EXPECT_EQ(info.nErrCode, 5) << "style " << style;
  }
  EXPECT_EQ(ReadFile(tree.Path("locked.stp")), "kept");

  HFILE file = Open("locked.stp", OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  char text[8];
  EXPECT_EQ(_lread(file, text, sizeof text), 4u);
  EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileIoTest, ReadingStopsShortAtTheEnd) {
  struct {
    size_t fileBytes;
    UINT chunk;
  } cases[] = {{10, 16}, {0, 4}, {300000, 100000}, {300001, 65536}};
  for (const auto& c : cases) {
    std::string content(c.fileBytes, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = char(i * 7 % 251);
    tree.WriteFile("data.bin", content);
    HFILE file = Open("data.bin", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    std::string seen;
    std::vector<char> chunk(c.chunk);
    UINT got;
    while ((got = _lread(file, chunk.data(), c.chunk)) > 0) {
      ASSERT_NE(got, UINT(HFILE_ERROR));
      seen.append(chunk.data(), got);
      if (got < c.chunk) break;
    }
    EXPECT_EQ(_lread(file, chunk.data(), c.chunk), 0u) << c.fileBytes;
    EXPECT_EQ(seen.size(), c.fileBytes);
    EXPECT_TRUE(seen == content) << c.fileBytes;
    EXPECT_EQ(_lclose(file), 0);
  }
}

// Reads of every size, small ones through the handle's buffer and large ones straight into the
// caller's memory, one after the other, give the file's bytes in order and end at its end.
TEST_F(FileIoTest, SmallAndLargeReadsTakeTurnsWithoutLosingAByte) {
  std::string content(400000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = char(i * 13 % 253);
  tree.WriteFile("mixed.bin", content);
  const UINT sizes[] = {10, 100000, 1, 131072, 7, 40000, 200000};
  HFILE file = Open("mixed.bin", OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  std::string seen;
  for (UINT size : sizes) {
    std::vector<char> chunk(size);
    UINT got = _lread(file, chunk.data(), size);
    ASSERT_NE(got, UINT(HFILE_ERROR));
    EXPECT_EQ(got, std::min<size_t>(size, content.size() - seen.size())) << "size " << size;
    seen.append(chunk.data(), got);
  }
  EXPECT_TRUE(seen == content);
  char more[40000];
  EXPECT_EQ(_lread(file, more, sizeof more), 0u);
  EXPECT_EQ(_lclose(file), 0);
}

// A name spelt in another case than on disk opens the one file it matches, for reading and
// writing; a create cuts that file rather than making a second one beside it. Where two names
// differ in case alone, a third spelling names neither.
TEST_F(FileIoTest, ANameInAnotherCaseOpensTheFileOnDisk) {
  tree.MakeDir("Dir");
  tree.WriteFile("Dir/Store.stp", "kept");
  tree.WriteFile("Dir/twin", "lower");
  tree.WriteFile("Dir/TWIN", "upper");
  struct Case {
    const char* name;
    UINT style;
    const char* reads;  // null: no such file
  };
  const Case cases[] = {
      {"Dir/Store.stp", OF_READ, "kept"},      {"DIR/STORE.STP", OF_READ, "kept"},
      {"dir/store.stp", OF_READWRITE, "kept"}, {"Dir/twin", OF_READ, "lower"},
      {"Dir/TWIN", OF_READ, "upper"},          {"DIR/Twin", OF_READ, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " style " + std::to_string(c.style));
    info.nErrCode = 0;
    HFILE file = Open(c.name, c.style);
    if (c.reads == nullptr) {
      EXPECT_EQ(file, HFILE_ERROR);
      EXPECT_EQ(info.nErrCode, 2);
      continue;
    }
    ASSERT_NE(file, HFILE_ERROR);
    char text[16];
    UINT got = _lread(file, text, sizeof text);
    EXPECT_EQ(std::string(text, got == UINT(HFILE_ERROR) ? 0 : got), c.reads);
    EXPECT_EQ(_lclose(file), 0);
  }

  HFILE file = Open("DIR/STORE.STP", OF_CREATE | OF_READWRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "new", 3), 3u);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(ReadFile(tree.Path("Dir/Store.stp")), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Path("Dir")), {}), 3);
}

TEST_F(FileIoTest, MissingFileIsReportedWithItsDosCode) {
  EXPECT_EQ(Open("absent.stp", OF_READ), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 2);
  EXPECT_EQ(OpenFile("Q:\\KELVANTO.STP", &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 3);
}

TEST_F(FileIoTest, CloseReportsAHandleThatIsNotOpen) {
  HFILE file = Open("once.bin", OF_CREATE | OF_READWRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  for (HFILE never : {HFILE_ERROR, 0, 4, 37, 1000}) EXPECT_EQ(_lclose(never), HFILE_ERROR) << never;
}

// Writes are held until the handle closes, so a full disk shows only there.
TEST_F(FileIoTest, CloseReportsHeldDataThatCouldNotBeWritten) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  disk.FillUp();
  std::string dos;
  ASSERT_TRUE(host::HostToDos(disk.File("store.bin"), dos));
  HFILE file = OpenFile(dos.c_str(), &info, OF_CREATE | OF_READWRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "settings", 8), 8u);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

// Only regular files are files: the rest is opened without blocking and refused, as no file
// when it is to be read, as one that may not be replaced when it is to be created.
TEST_F(FileIoTest, WhatIsNotARegularFileIsNoFile) {
  ASSERT_EQ(::mkfifo(tree.Path("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", tree.Path("zero").c_str()), 0);
  ASSERT_EQ(::symlink(tree.Path("nowhere").c_str(), tree.Path("dangling").c_str()), 0);
  tree.MakeDir("dir");
  struct Case {
    const char* name;
    UINT style;
    WORD code;
  };
  const Case cases[] = {
      {"fifo", OF_READ, 2},     {"fifo", OF_READWRITE, 2}, {"fifo", OF_WRITE, 2},
      {"fifo", OF_CREATE, 5},   {"zero", OF_READ, 2},      {"zero", OF_CREATE, 5},
      {"dangling", OF_READ, 2}, {"dir", OF_READ, 5},       {"dir", OF_CREATE, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " style " + std::to_string(c.style));
    info.nErrCode = 0;
    EXPECT_EQ(Open(c.name, c.style), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, c.code);
  }
  struct stat st;
  ASSERT_EQ(::stat(tree.Path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(hosttest::Exists(tree.Path("nowhere")));
}

// A file's stamp names the file a DOS path stands for, as OpenFile would open it: through a
// link, and in another case when nothing is spelt so.
TEST_F(FileIoTest, StampNamesTheFileOpenFileWouldOpen) {
  tree.WriteFile("Store.stp", std::string(300, 's'));
  ASSERT_EQ(::symlink(tree.Path("Store.stp").c_str(), tree.Path("link").c_str()), 0);
  ASSERT_EQ(::symlink(tree.Path("nowhere").c_str(), tree.Path("dangling").c_str()), 0);
  struct stat st;
  ASSERT_EQ(::stat(tree.Path("Store.stp").c_str(), &st), 0);
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);

  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"Store.stp", true}, {"STORE.STP", true}, {"link", true},
      {"dangling", false}, {"absent", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FILESTAMP stamp{};
    ASSERT_EQ(GetFileStamp(Dos(c.name).c_str(), &stamp), c.found ? TRUE : FALSE);
    if (!c.found) continue;
    EXPECT_EQ(stamp.device, std::uint64_t(st.st_dev));
    EXPECT_EQ(stamp.inode, std::uint64_t(st.st_ino));
    EXPECT_EQ(stamp.size, 300);
    EXPECT_EQ(stamp.writtenNs, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    EXPECT_EQ(stamp.changedNs, std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec);
    std::int64_t nowNs = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    EXPECT_GE(stamp.takenNs, nowNs);
    EXPECT_LT(stamp.takenNs, nowNs + 60 * std::int64_t(1000000000));
  }
}

// The same DOS name, looked at again after its drive was given another directory, stands for
// the file there.
TEST_F(FileIoTest, StampFollowsTheDriveMap) {
  tree.MakeDir("one");
  tree.MakeDir("two");
  tree.WriteFile("one/STORE.STP", "1");
  tree.WriteFile("two/STORE.STP", "22");
  for (const char* dir : {"one", "two", "one"}) {
    SCOPED_TRACE(dir);
    UseDrives(("D=" + tree.Path(dir)).c_str());
    struct stat st;
    ASSERT_EQ(::stat(tree.Path(std::string(dir) + "/STORE.STP").c_str(), &st), 0);
    for (int look = 0; look < 2; ++look) {
      FILESTAMP stamp{};
      ASSERT_EQ(GetFileStamp("D:\\STORE.STP", &stamp), TRUE);
      EXPECT_EQ(stamp.inode, std::uint64_t(st.st_ino));
      EXPECT_EQ(stamp.size, st.st_size);
    }
  }
  UseDrives(nullptr);
  FILESTAMP stamp{};
  EXPECT_EQ(GetFileStamp("D:\\STORE.STP", &stamp), FALSE);
}

TEST_F(FileIoTest, UniqueFilesAreNewAndOfTheirOwnName) {
  std::string dir = Dos("");
  std::vector<std::string> made;
  for (const std::string& in : {dir, dir + "\\"}) {
    char path[300];
    HFILE file = CreateUniqueFile(in.c_str(), path, sizeof path);
    ASSERT_NE(file, HFILE_ERROR) << in;
    EXPECT_EQ(_lwrite(file, "new", 3), 3u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(std::string(path).rfind(dir + "\\", 0), 0u) << path;
    std::string host;
    ASSERT_TRUE(host::DosToHost(path, host));
    EXPECT_EQ(ReadFile(host), "new");
    made.push_back(path);
  }
  EXPECT_NE(made[0], made[1]);

  char path[300];
  EXPECT_EQ(CreateUniqueFile("Q:\\", path, sizeof path), HFILE_ERROR);
  EXPECT_EQ(CreateUniqueFile(dir.c_str(), path, 4), HFILE_ERROR) << "a name that does not fit";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), {}), 2);
}

// A save killed before its rename leaves its file; the next start removes it, and only it:
// a live process's file, one still held by a process, and things that merely bear such a name
// stay.
class LeftoverFiles : public FileIoTest {
 protected:
  // A child process that makes a file of a unique name here and then either is killed or
  // waits until it is told to end; the file's host name is returned.
  std::string SaveInChild(bool killed) {
    int toParent[2], toChild[2];
    EXPECT_EQ(::pipe(toParent), 0);
    EXPECT_EQ(::pipe(toChild), 0);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(toChild[1]);
      char path[300];
      HFILE file = CreateUniqueFile(Dos("").c_str(), path, sizeof path);
      _lwrite(file, "half a store", 12);
      std::string host;
      host::DosToHost(path, host);
      host += '\n';
      [[maybe_unused]] ssize_t sent = ::write(toParent[1], host.data(), host.size());
      if (killed) ::raise(SIGKILL);
      char go;
      [[maybe_unused]] ssize_t got = ::read(toChild[0], &go, 1);
      ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    release_ = toChild[1];
    std::string name;
    char c;
    while (::read(toParent[0], &c, 1) == 1 && c != '\n') name += c;
    ::close(toParent[0]);
    if (killed) Reap();
    return name;
  }
  void Reap() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    int status = 0;
    if (child_ > 0) ::waitpid(child_, &status, 0);
    child_ = -1;
  }
  void TearDown() override {
    Reap();
    FileIoTest::TearDown();
  }
  int Remove() { return RemoveLeftoverFiles(Dos("").c_str()); }

 private:
  pid_t child_ = -1;
  int release_ = -1;
};

TEST_F(LeftoverFiles, AKilledSavesFileIsRemovedALiveOnesStays) {
  std::string live = SaveInChild(false);
  ASSERT_TRUE(hosttest::Exists(live));
  EXPECT_EQ(Remove(), 0);
  EXPECT_TRUE(hosttest::Exists(live)) << "a live process's file was removed";
  Reap();  // the process ended without putting its file in place
  EXPECT_EQ(Remove(), 1);
  EXPECT_FALSE(hosttest::Exists(live));

  std::string killed = SaveInChild(true);
  ASSERT_TRUE(hosttest::Exists(killed));
  EXPECT_EQ(Remove(), 1);
  EXPECT_FALSE(hosttest::Exists(killed));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), {}), 0);
}

// A folder shared by a group holds other users' saves too: a dead process's file of another
// user stays, the user's own goes.
TEST_F(LeftoverFiles, AnotherUsersFileStays) {
  std::string leftover = SaveInChild(true);
  if (::chown(leftover.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "giving a file away needs root";
  EXPECT_EQ(Remove(), 0);
  EXPECT_TRUE(hosttest::Exists(leftover));

  ASSERT_EQ(::chown(leftover.c_str(), ::geteuid(), ::getegid()), 0);
  EXPECT_EQ(Remove(), 1);
  EXPECT_FALSE(hosttest::Exists(leftover));
}

TEST_F(LeftoverFiles, OnlyUnheldRegularFilesOfTheNameGo) {
  std::string leftover = SaveInChild(true);
  std::string name = leftover.substr(leftover.rfind('/') + 1);
  ASSERT_EQ(::unlink(leftover.c_str()), 0);
  tree.WriteFile("decoy", "kept");
  std::string lower = name;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string kept;
  };
  const Case cases[] = {
      {"a link", [&] { ASSERT_EQ(::symlink(tree.Path("decoy").c_str(), leftover.c_str()), 0); },
       leftover},
      {"a directory", [&] { tree.MakeDir(name); }, leftover},
      {"another spelling", [&] { tree.WriteFile(lower, "x"); }, tree.Path(lower)},
      {"another name", [&] { tree.WriteFile(name + "x", "x"); }, tree.Path(name + "x")},
      {"still held", [&] { tree.WriteFile(name, "x"); }, leftover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    int held = -1;
    if (std::string(c.what) == "still held") {
      held = ::open(leftover.c_str(), O_RDONLY);
      ASSERT_EQ(::flock(held, LOCK_EX), 0);
    }
    EXPECT_EQ(Remove(), 0);
    struct stat info;
    EXPECT_EQ(::lstat(c.kept.c_str(), &info), 0);
    EXPECT_EQ(hosttest::ReadFile(tree.Path("decoy")), "kept");
    if (held >= 0) ::close(held);
    std::filesystem::remove_all(c.kept);
  }
}

}  // namespace
