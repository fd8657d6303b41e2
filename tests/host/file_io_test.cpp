// File calls by DOS path: creating, the read-only attribute, reading at the end, closing, what
// is not a file, and files of a unique name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

}  // namespace
