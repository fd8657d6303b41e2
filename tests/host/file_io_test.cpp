// File calls by DOS path: creating, the read-only attribute, reading at the end, closing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"
#include "tests/host/host_test_support.h"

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
  if (!hosttest::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  HFILE file = OpenFile("C:\\dev\\full", &info, OF_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "settings", 8), 8u);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

}  // namespace
