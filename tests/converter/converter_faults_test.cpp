// The converter under faults: a full disk, things of the old file's and the store's names that
// are not files, an old file too large to be one, other line ends, and a current directory
// without a DOS name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "converter/run_converter.h"
#include "platform/host/drive_map.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "store/tables.h"
#include "tests/converter/conversion_dir.h"
#include "tests/converter/old_file.h"
#include "tests/converter/recording_message_box.h"
#include "tests/support/current_dir.h"
#include "tests/support/dir_names.h"
#include "tests/support/held_dir_lock.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temp_dir.h"

namespace {

OldFile ThreeMenusOfTwo() {
  OldFile file;
  file.startup = {"c:\\windows\\clock.exe"};
  file.menus = {
      {"Tools",
       {{"Editor", "c:\\apps\\edit.exe notes.txt", "C:\\APPS\\"}, {"Calc", "calc.exe", ""}}},
      {"Games", {{"Sol", "D:\\Games\\Sol.exe", "D:\\GAMES\\"}, {"Mines", "mines.exe", ""}}},
      {"Office", {{"Write", "write.exe", ""}, {"Sheet", "e:sheet.exe", "E:"}}},
  };
  return file;
}

std::string Completion(int entries) {
  return "The conversion is complete!\n" + std::to_string(entries) + " entries in the file.";
}

// _getcwd gives the DOS name that the converter's message shows, so this must be called while the
// test's directory is still current. The check is an EXPECT because a fatal ASSERT needs a
// function that returns void.
std::string NoOldFile() {
  char dir[256];
  EXPECT_NE(_getcwd(dir, sizeof dir), nullptr);
  return "KELVANTO.INI was not found or cannot be read:\n" + std::string(dir) +
         "\\KELVANTO.INI\nNothing was converted.";
}

// A failed ASSERT leaves only this helper, before the first box is touched; the calling test goes
// on.
void ExpectOneBox(const std::string& text) {
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].caption, "Kelvanto II Converter");
  EXPECT_EQ(RecordedBoxes()[0].text, text);
}

TEST(ConverterOnAFullDisk, LeavesTheOldStoreAndSaysSo) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  ScopedCurrentDir cwd(disk.Path());
  ASSERT_TRUE(cwd.Entered());
  std::ofstream(disk.File("KELVANTO.INI"), std::ios::binary) << IniText(ThreeMenusOfTwo());
  const std::string old(4000, '\x5A');
  std::ofstream(disk.File("KELVANTO.STP"), std::ios::binary) << old;
  // The disk is filled only now, when both files are whole: each temporary stream closes at the
  // end of its statement. RunConverter is called directly here, so the tables and the boxes are
  // cleared by hand.
  disk.FillUp();
  ResetStoreTables();
  RecordedBoxes().clear();

  EXPECT_EQ(ExitStatusFor(RunConverter()), 2);

  std::ifstream in(disk.File("KELVANTO.STP"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
  // No half-written new file may stay beside the old store.
  EXPECT_EQ(NamesIn(disk.Path()),
            (std::vector<std::string>{"FILLER", "KELVANTO.INI", "KELVANTO.STP"}));
  char dir[256];
  ASSERT_NE(_getcwd(dir, sizeof dir), nullptr);
  ExpectOneBox("KELVANTO.STP could not be written:\n" + std::string(dir) + "\\KELVANTO.STP");
}

using ConverterFaults = ConversionDir;

// Things that are not files, as the old file and as the store: none makes the converter wait.
// An old file that is not a file converts nothing; a store that is not a file is replaced,
// except a directory, which is refused.
struct ThingCase {
  const char* label;
  Thing thing;
};

const ThingCase kThings[] = {
    {"Fifo", Thing::Fifo},
    {"Directory", Thing::Directory},
    {"LinkToDevZero", Thing::LinkToDevZero},
    {"DanglingLink", Thing::DanglingLink},
    {"Unreadable", Thing::Unreadable},
};

class NotAFile : public ConversionDir, public ::testing::WithParamInterface<ThingCase> {
 protected:
  void Make(const std::string& name, Thing thing, const std::string& content) {
    ASSERT_TRUE(MakeThing(HostPath(name), thing, content));
  }
};

TEST_P(NotAFile, AsTheOldFileConvertsNothingAndLeavesTheStore) {
  const ThingCase& c = GetParam();
  // Permission bits do not stop root, so the file would be read and converted after all.
  if (c.thing == Thing::Unreadable && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  Make("KELVANTO.INI", c.thing, IniText(ThreeMenusOfTwo()));
  WriteFile("KELVANTO.STP", "old");

  EXPECT_EQ(Convert(), 0);

  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, "old");
  ExpectOneBox(NoOldFile());
}

TEST_P(NotAFile, AsTheStoreIsReplacedUnlessADirectoryOrUnwritable) {
  const ThingCase& c = GetParam();
  WriteFile("KELVANTO.INI", IniText(ThreeMenusOfTwo()));
  Make("KELVANTO.STP", c.thing, "old");
  bool refused = c.thing == Thing::Directory || c.thing == Thing::Unreadable;

  EXPECT_EQ(Convert(), refused ? 0 : 1);

  struct stat info;
  ASSERT_EQ(::lstat(HostPath("KELVANTO.STP").c_str(), &info), 0);
  if (refused) {
    ExpectOneBox("KELVANTO.STP could not be written:\n" + DosDir() + "\\KELVANTO.STP");
    // Compares two truth values: the directory must still be one, and the unreadable file must not
    // have become one.
    EXPECT_EQ(S_ISDIR(info.st_mode), c.thing == Thing::Directory);
  } else {
    std::string store;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
    EXPECT_EQ(store, ExpectedStore(ThreeMenusOfTwo()));
    ExpectOneBox(Completion(6));
  }
  EXPECT_FALSE(Exists("nowhere"));
  ::chmod(HostPath("KELVANTO.STP").c_str(), 0644);
}

// Each TEST_P runs once for every entry of kThings. The label becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Things, NotAFile, ::testing::ValuesIn(kThings),
                         [](const auto& info) { return std::string(info.param.label); });

// Without an old file there is nothing to convert: the store beside it stays, whole; an old
// file that holds nothing converts into an empty store.
TEST_F(ConverterFaults, NoOldFileLeavesTheStoreAnEmptyOneConverts) {
  WriteFile("KELVANTO.STP", "old");
  EXPECT_EQ(ExitStatusFor(Convert()), 2);
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, "old");
  ExpectOneBox(NoOldFile());

  // One key under [Menues] is what makes this file convertible; a wholly empty file would be
  // refused and the store kept.
  WriteFile("KELVANTO.INI", "[Menues]\r\nTotal=0\r\n");
  EXPECT_EQ(ExitStatusFor(Convert()), 0);
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, ExpectedStore(OldFile{}));
  ExpectOneBox(Completion(0));
}

// Another program's save under way: the converter waits for the store's lock before it looks at
// the old store and renames its own over it.
TEST_F(ConverterFaults, TheConverterWaitsForAnotherProgramsSave) {
  WriteFile("KELVANTO.STP", "old");
  WriteFile("KELVANTO.INI", IniText(ThreeMenusOfTwo()));
  HeldDirLock otherSave(HostDir());
  ASSERT_TRUE(otherSave.Held());

  int converted = -1;
  // Convert blocks while the test holds the lock, so it runs on a thread of its own. Until the
  // join the checks must be EXPECT ones: an ASSERT would return early and destroy a thread that is
  // still joinable, which ends the whole process.
  std::thread converter([&] { converted = Convert(); });
  bool waiting = otherSave.WaitForAnotherOpener();
  std::string store;
  EXPECT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, "old") << "written while another program's save held the lock";
  // Released before the join, or the converter would wait out its own limit. converted and the
  // recorded boxes are read only after the join, when the thread can no longer change them.
  otherSave.Release();
  converter.join();

  EXPECT_TRUE(waiting) << "the converter never waited for the lock";
  EXPECT_EQ(converted, 1);
  ExpectOneBox(Completion(6));
}

TEST_F(ConverterFaults, AnOldFileAboveSixteenMegabytesIsRefused) {
  std::string text = IniText(ThreeMenusOfTwo());
  WriteFile("KELVANTO.INI", text);
  // truncate lengthens the file with zero bytes and leaves the text at its front, so only the size
  // is out of bounds.
  ASSERT_EQ(::truncate(HostPath("KELVANTO.INI").c_str(), MaxSettingsFileBytes + 1), 0);

  EXPECT_EQ(Convert(), 0);

  ExpectOneBox("KELVANTO.INI is larger than 16 MB and cannot be an old settings file:\n" +
               DosDir() + "\\KELVANTO.INI\nNothing was converted.");
  EXPECT_FALSE(Exists("KELVANTO.STP"));

  // One byte shorter is exactly the limit, which is still accepted; the long run of zero bytes
  // behind the text adds nothing to the result.
  ASSERT_EQ(::truncate(HostPath("KELVANTO.INI").c_str(), MaxSettingsFileBytes), 0);
  EXPECT_EQ(Convert(), 1);
  ExpectOneBox(Completion(6));
}

// Old files written on other systems: CR alone, a mix of line ends, a byte-order mark.
TEST_F(ConverterFaults, EveryLineEndAndAByteOrderMarkConvertAlike) {
  const std::string crlf = IniText(ThreeMenusOfTwo());
  // Puts by in place of the first CR LF and of those that lie a multiple of every behind it; the
  // rest stay. With CR and 2, line ends 1, 3 and 5 become CR while 2 and 4 stay CR LF; with 1 they
  // all change.
  auto replaced = [&crlf](const std::string& by, int every) {
    std::string text;
    int line = 0;
    for (std::size_t k = 0; k < crlf.size(); ++k) {
      if (crlf.compare(k, 2, "\r\n") == 0) {
        text += line++ % every == 0 ? by : "\r\n";
        // Steps over the LF of the pair as well, which would otherwise be copied as a further line
        // end.
        ++k;
      } else {
        text += crlf[k];
      }
    }
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"LF", replaced("\n", 1)},
      {"CR", replaced("\r", 1)},
      {"CR and CR LF", replaced("\r", 2)},
      {"LF and CR LF and CR", replaced("\n", 3) + ""},
      {"byte-order mark", "\xEF\xBB\xBF" + crlf},
      {"byte-order mark and CR", "\xEF\xBB\xBF" + replaced("\r", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("KELVANTO.INI", c.text);
    EXPECT_EQ(Convert(), 1);
    std::string store;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
    EXPECT_EQ(store, ExpectedStore(ThreeMenusOfTwo()));
    ExpectOneBox(Completion(6));
  }
}

// Drive C: is a directory of the test's own, so that its root can be looked at.
class NoDosName : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.Path().empty());
    ASSERT_FALSE(elsewhere_.Path().empty());
    const char* drives = std::getenv("KELVANTO_DRIVES");
    // Kept apart from the value, so that TearDown can tell a variable that was unset from an empty
    // one. The value itself is copied, since a later setenv may invalidate getenv's pointer.
    hadDrives_ = drives != nullptr;
    if (hadDrives_) savedDrives_ = drives;
    ::setenv("KELVANTO_DRIVES", ("C=" + root_.Path()).c_str(), 1);
    ResetStoreTables();
    RecordedBoxes().clear();
  }
  void TearDown() override {
    // The directory is left first, while the TempDir members still exist; they are destroyed after
    // TearDown. ResetDrives comes last, once the variable is back in its former state.
    cwd_.reset();
    if (hadDrives_) {
      ::setenv("KELVANTO_DRIVES", savedDrives_.c_str(), 1);
    } else {
      ::unsetenv("KELVANTO_DRIVES");
    }
    host::ResetDrives();
  }

  TempDir root_;
  TempDir elsewhere_;
  std::optional<ScopedCurrentDir> cwd_;

 private:
  std::string savedDrives_;
  bool hadDrives_ = false;
};

TEST_F(NoDosName, NothingIsWrittenAnywhere) {
  struct Case {
    const char* what;
    bool removed;
    const char* reason;
  };
  const Case cases[] = {
      {"a removed directory on drive C:", true, "it was removed"},
      {"a directory on no drive", false, "it lies on no drive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first directory lies under C: and loses its name by being removed; the second stays, but
    // under no drive that KELVANTO_DRIVES names.
    std::string dir = (c.removed ? root_.Path() : elsewhere_.Path()) + "/work";
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    std::ofstream(dir + "/KELVANTO.INI", std::ios::binary) << IniText(ThreeMenusOfTwo());
    cwd_.emplace(dir);
    ASSERT_TRUE(cwd_->Entered());
    if (c.removed) {
      // The process stays inside a directory that no longer exists, which POSIX systems allow. The
      // 2 counts KELVANTO.INI and the directory itself.
      ASSERT_EQ(std::filesystem::remove_all(dir), 2u);
    }
    ResetStoreTables();
    RecordedBoxes().clear();

    EXPECT_EQ(ExitStatusFor(RunConverter()), 2);

    ExpectOneBox(std::string("The current directory has no DOS name: ") + c.reason +
                 ".\nNothing was converted.");
    // A converter that fell back to the root of C: for want of a directory name would leave its
    // store here. In the first case work is already gone, so the root must be empty in both.
    EXPECT_TRUE(NamesIn(root_.Path()).empty()) << "nothing in the root of drive C:";
    if (!c.removed) {
      EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"KELVANTO.INI"});
    }
    cwd_.reset();
  }
}

}  // namespace
