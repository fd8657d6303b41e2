// Reading private settings files: the rules users' old files rely on, where the file is looked
// for, and files that are damaged or huge.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"
#include "tests/support/current_dir.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::string_literals;

// Each test works in a fresh directory of its own, current for the process and the drives.
class Profile : public ::testing::Test {
 protected:
  // The tests name files without a path, as TEST.INI, so they depend on the process having entered
  // dir_; a failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    cwd_.emplace(dir_.Path());
    ASSERT_TRUE(cwd_->Entered());
  }
  // The working directory is put back while dir_ still exists; the directory is a member and goes
  // only when the fixture is destroyed.
  void TearDown() override { cwd_.reset(); }

  // Binary mode keeps CR, LF and NUL bytes as given, and opening cuts an existing file, so a test
  // can write the same name for case after case. A failed assertion leaves only this helper, not
  // the calling test.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(dir_.File(name), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good());
  }

  std::string DosNameOf(const std::string& name) {
    std::string dos;
    EXPECT_TRUE(host::HostToDos(dir_.File(name), dos));
    return dos;
  }

  // Reads one string with the default "dflt" and checks the returned length against the text: it
  // counts the characters before the NUL, so "abcdef" read with size 4 must give "abc" and 3.
  static std::string Read(const char* section, const char* key, int size = 256,
                          const char* file = "TEST.INI") {
    // The filling of 'x' makes a missing NUL show: the text would then run on to the end of the
    // buffer and differ from the returned length.
    std::string buffer(size_t(size > 0 ? size : 1), 'x');
    int length = GetPrivateProfileString(section, key, "dflt", buffer.data(), size, file);
    std::string text = buffer.c_str();
    EXPECT_EQ(length, int(text.size()));
    return text;
  }

  TempDir dir_;
  std::optional<ScopedCurrentDir> cwd_;
};

TEST_F(Profile, StringsFollowTheRulesOfOldFiles) {
  struct Case {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    int size;
    const char* expected;
  };
  // Where "dflt" is expected, the key was not found and the default of Read came back. The case
  // with a NUL needs the s suffix: a plain literal would end at the NUL when made a std::string,
  // and "cd" would never reach the file.
  const Case cases[] = {
      {"names without regard to case", "[StartUp]\nSTOTAL=3\n", "startup", "sTotal", 256, "3"},
      {"first of duplicate keys", "[S]\nK=one\nk=two\n", "S", "K", 256, "one"},
      {"first of duplicate sections", "[S]\nK=one\n[T]\nK=t\n[s]\nK=two\n", "S", "K", 256, "one"},
      {"later duplicate section not read", "[S]\nA=1\n[S]\nK=two\n", "S", "K", 256, "dflt"},
      {"blanks around names and values", " \t[ Sec One ] \t\n \tMy Key \t=\t a  b \t\n", "Sec One",
       "My Key", 256, "a  b"},
      {"double quotes dropped", "[S]\nK= \"  in quotes \" \n", "S", "K", 256, "  in quotes "},
      {"a lone quote kept", "[S]\nK=\"open\n", "S", "K", 256, "\"open"},
      {"a single quote character", "[S]\nK=\"\n", "S", "K", 256, "\""},
      {"inner equals sign kept", "[S]\nK=a=b\n", "S", "K", 256, "a=b"},
      {"empty value is no default", "[S]\nK=\n", "S", "K", 256, ""},
      {"cut to size less one", "[S]\nK=abcdef\n", "S", "K", 4, "abc"},
      {"size one gives empty", "[S]\nK=abcdef\n", "S", "K", 1, ""},
      {"default cut too", "[S]\n", "S", "K", 3, "df"},
      {"missing section", "[S]\nK=v\n", "T", "K", 256, "dflt"},
      {"missing key", "[S]\nK=v\n", "S", "L", 256, "dflt"},
      {"key of the next section", "[S]\n[T]\nK=v\n", "S", "K", 256, "dflt"},
      {"key before any section", "K=v\n[S]\n", "S", "K", 256, "dflt"},
      {"no sections at all", "K=v\nL=w\n", "S", "K", 256, "dflt"},
      {"comment line", "[S]\n;K=comment\n  ; K=also\nK=v\n", "S", "K", 256, "v"},
      {"comment only", "[S]\n;K=comment\n", "S", "K", 256, "dflt"},
      {"line without equals", "[S]\nK\n", "S", "K", 256, "dflt"},
      {"CR LF lines", "[S]\r\nK=v\r\nL=w\r\n", "S", "K", 256, "v"},
      {"CR lines", "[T]\rA=1\r[S]\rJ=x\rK=v\rL=w\r", "S", "K", 256, "v"},
      {"mixed line ends", "[T]\nA=1\r\n[S]\rJ=x\n\r\nK=v\rL=w\n", "S", "K", 256, "v"},
      {"CR LF split as CR then LF", "[S]\r\r\nK=v\n\rL=w", "S", "L", 256, "w"},
      {"byte-order mark before the first header", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", 256, "v"},
      {"byte-order mark elsewhere is text", "[T]\n\xEF\xBB\xBF[S]\nK=v\n", "S", "K", 256, "dflt"},
      {"no line end at the end", "[S]\nK=v", "S", "K", 256, "v"},
      {"header without closing bracket", "[S\nK=v\n", "S", "K", 256, "v"},
      {"text after the header", "[S] ; note\nK=v\n", "S", "K", 256, "v"},
      {"NUL ends the value", "[S]\nK=ab\0cd\n"s, "S", "K", 256, "ab"},
      {"empty file", "", "S", "K", 256, "dflt"},
      {"null key, no such section", "[S]\nK=v\n", "T", nullptr, 256, "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case replaces the file under the same name, so a result kept from the case before would
    // show as a wrong value.
    Write("TEST.INI", c.file);
    EXPECT_EQ(Read(c.section, c.key, c.size), c.expected);
  }
}

// Without a key: the section's key names, each ending in a NUL and the list in a second; a list
// too long for the buffer is cut and still ends in two.
TEST_F(Profile, ANullKeyListsTheNamesOfTheSectionsKeys) {
  Write("TEST.INI", "[S]\nA=1\nbee=2\n[T]\n");
  char buffer[32];
  std::memset(buffer, 'x', sizeof buffer);
  int length = GetPrivateProfileString("s", nullptr, "dflt", buffer, sizeof buffer, "TEST.INI");
  // "A" and its NUL make 2, "BEE" and its NUL make 4; the second NUL that ends the list is not
  // counted.
  ASSERT_EQ(length, 6);
  // One byte more than the length, to take in the closing NUL as well.
  std::string list(buffer, std::size_t(length) + 1);
  // Either order of the names will do, but they come in upper case although the file spells one
  // "bee". The explicit 7 is needed because the literals hold NULs.
  EXPECT_TRUE(list == std::string("A\0BEE\0\0", 7) || list == std::string("BEE\0A\0\0", 7));

  // A section that exists without keys gives an empty list, not the default; only a missing
  // section gives "dflt" for a null key, as the table above has it.
  EXPECT_EQ(GetPrivateProfileString("T", nullptr, "dflt", buffer, sizeof buffer, "TEST.INI"), 0);
  EXPECT_EQ(buffer[0], '\0');

  std::memset(buffer, 'x', sizeof buffer);
  // Of 4 bytes the last two go to the NULs, so 2 characters of the list remain.
  EXPECT_EQ(GetPrivateProfileString("S", nullptr, "dflt", buffer, 4, "TEST.INI"), 2);
  EXPECT_EQ(buffer[2], '\0');
  EXPECT_EQ(buffer[3], '\0');
}

TEST_F(Profile, IntegersAreLeadingDigitsWithASign) {
  struct Case {
    std::string line;
    int expected;
  };
  // The default -3 stands for a value without a leading number: "-" has no digit and in "- 5" the
  // blank parts the sign from it. Numbers too large stop at the limits of int. The lowest int is
  // written as a difference because 2147483648 does not fit an int.
  const Case cases[] = {
      {"K=42", 42},
      {"K=-7", -7},
      {"K=+9", 9},
      {"K=12abc", 12},
      {"K= 0012 ", 12},
      {"K=\"8\"", 8},
      {"K=abc", -3},
      {"K=", -3},
      {"K=-", -3},
      {"K=- 5", -3},
      {"K=5.9", 5},
      {"K=99999999999999999999", 2147483647},
      {"K=-99999999999999999999", -2147483647 - 1},
      {"k = 6", 6},
      {"L=1", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Write("TEST.INI", "[Sec]\n" + c.line + "\n");
    EXPECT_EQ(int(GetPrivateProfileInt("sec", "K", -3, "TEST.INI")), c.expected);
  }
}

TEST_F(Profile, FindsTheFileByItsDosName) {
  ASSERT_EQ(::mkdir(dir_.File("Sub").c_str(), 0755), 0);
  Write("Sub/Old.Ini", "[S]\nK=found\n");
  Write("here.ini", "[S]\nK=here\n");
  struct Case {
    std::string name;
    const char* expected;
  };
  // Both files lie on disk in a case of their own and are asked for in others. The substr(2) drops
  // the drive letter and colon, which leaves a path from the root of the current drive.
  const Case cases[] = {
      {"HERE.INI", "here"},
      {"here.ini", "here"},
      {"SUB\\OLD.INI", "found"},
      {"sub/old.ini", "found"},
      {".\\Sub\\Old.Ini", "found"},
      {DosNameOf("Sub/Old.Ini"), "found"},
      {DosNameOf("Sub/Old.Ini").substr(2), "found"},
      {"MISSING.INI", "dflt"},
      {"SUB\\MISSING.INI", "dflt"},
      {"Q:\\OLD.INI", "dflt"},
      {"", "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read("S", "K", 256, c.name.c_str()), c.expected);
    // Neither file has a key N, so 5 is due for found and missing files alike.
    EXPECT_EQ(int(GetPrivateProfileInt("S", "N", 5, c.name.c_str())), 5);
  }
}

TEST_F(Profile, LongLinesAreCutAndNothingBeyondTheBufferIsWritten) {
  const std::string value(10000, 'v');
  // The junk line comes first, so an overlong line must be passed over whole for K to be found
  // after it.
  Write("TEST.INI", "[S]\nJunk=" + std::string(100000, 'j') + "\nK=" + value + "\n");
  struct Case {
    int size;
    size_t length;
  };
  // The length is the smaller of size less one and 10000: size 10000 loses one character, 10001
  // fits exactly, and 20000 leaves room over.
  const Case cases[] = {{79, 78}, {49, 48}, {10000, 9999}, {10001, 10000}, {20000, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The 16 bytes past the size given to the call are a guard, checked below to be still 'x'.
    std::string buffer(size_t(c.size) + 16, 'x');
    int length = GetPrivateProfileString("S", "K", "", buffer.data(), c.size, "TEST.INI");
    EXPECT_EQ(size_t(length), c.length);
    EXPECT_EQ(buffer.substr(0, c.length), value.substr(0, c.length));
    EXPECT_EQ(buffer[c.length], '\0');
    EXPECT_EQ(buffer.substr(size_t(c.size)), std::string(16, 'x'));
  }
}

TEST_F(Profile, GarbageReadsAsMissingAndDoesNotHideLaterSections) {
  std::string garbage;
  unsigned seed = 7;
  for (int i = 0; i < 65536; ++i) {
    // A fixed seed gives the same bytes on every run; unsigned arithmetic wraps, so the overflow
    // is well defined.
    seed = seed * 1103515245u + 12345u;
    garbage += char(seed >> 16);
  }
  Write("TEST.INI", garbage);
  EXPECT_EQ(Read("Good", "K"), "dflt");
  EXPECT_EQ(int(GetPrivateProfileInt("Good", "N", 4, "TEST.INI")), 4);

  // The line feed in front makes [Good] start a line whatever byte the garbage ends with.
  Write("TEST.INI", garbage + "\n[Good]\nK=yes\nN=12\n");
  EXPECT_EQ(Read("Good", "K"), "yes");
  EXPECT_EQ(int(GetPrivateProfileInt("Good", "N", 4, "TEST.INI")), 12);
}

TEST_F(Profile, ABufferOfNoSizeIsLeftAlone) {
  Write("TEST.INI", "[S]\nK=v\n");
  char buffer[4] = {'x', 'x', 'x', 'x'};
  // With size 0 not even a NUL is written, unlike size 1, which gives an empty string.
  EXPECT_EQ(GetPrivateProfileString("S", "K", "d", buffer, 0, "TEST.INI"), 0);
  EXPECT_EQ(std::string(buffer, 4), "xxxx");
}

// Only a regular file is read, without waiting on anything else of the name, and only up to
// the size limit.
TEST_F(Profile, WhatIsNotARegularFileOrTooLargeReadsAsMissing) {
  // No process ever writes to this pipe, so an open or read that waited for a writer would hang
  // the test.
  ASSERT_EQ(::mkfifo(dir_.File("FIFO.INI").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir_.File("ZERO.INI").c_str()), 0);
  ASSERT_EQ(::symlink(dir_.File("nowhere").c_str(), dir_.File("DANGLING.INI").c_str()), 0);
  ASSERT_EQ(::mkdir(dir_.File("DIR.INI").c_str(), 0755), 0);
  std::string large = "[S]\nK=v\n";
  // Blanks after a valid K=v bring the file to one byte over the limit, so its size alone is the
  // reason to refuse it; LIMIT.INI, cut to the limit exactly, still gives "v".
  large.resize(size_t(MaxSettingsFileBytes) + 1, ' ');
  Write("LARGE.INI", large);
  std::string limit = large.substr(0, size_t(MaxSettingsFileBytes));
  Write("LIMIT.INI", limit);
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {{"FIFO.INI", "dflt"}, {"ZERO.INI", "dflt"},  {"DANGLING.INI", "dflt"},
                        {"DIR.INI", "dflt"},  {"LARGE.INI", "dflt"}, {"LIMIT.INI", "v"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read("S", "K", 256, c.name), c.expected);
  }
}

// The file is held in memory between calls, and a change is seen at the next call.
TEST_F(Profile, AChangedFileIsReadAgain) {
  // The values are all one character long, so the file keeps its size from round to round and a
  // changed size cannot give the change away. The second read checks that an unchanged file
  // answers the same.
  for (const char* value : {"1", "2", "3", "4"}) {
    Write("TEST.INI", std::string("[S]\nK=") + value + "\n");
    EXPECT_EQ(Read("S", "K"), value);
    EXPECT_EQ(Read("S", "K"), value);
  }
  // With the name gone from the directory, the contents held from the last read must not answer
  // any more; a new file of that name is then read afresh.
  ASSERT_EQ(::rename(dir_.File("TEST.INI").c_str(), dir_.File("OLD.INI").c_str()), 0);
  EXPECT_EQ(Read("S", "K"), "dflt");
  Write("TEST.INI", "[S]\nK=5\n");
  EXPECT_EQ(Read("S", "K"), "5");
}

}  // namespace
