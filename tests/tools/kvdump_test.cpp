// kvdump over a table of store files: what it lists, what it notes, and its exit code.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <clocale>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/store_image.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_check.h"
#include "tools/kvdump_print.h"
#include "tools/kvdump_run.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Sets a bit of everything: two menus, three items, startup lines and gauges. The listing test
// spells these values out again as the text it expects, so a change here has to be made there too.
StoreImage GoodImage() {
  StoreImage image;
  image.AddMenu("Tools");
  image.AddMenu("Games");
  image.menus[1].hMenu = 4321;
  image.menus[1].xLeft = -12;
  image.menus[1].xRight = 345;
  ITEMREC edit = MakeItem("Edit", "C:\\APPS\\EDIT.EXE notes.txt", 0, 1);
  std::strcpy(edit.szWorkDir, "C:\\DOCS");
  edit.bShow = 1;
  image.AddItem(edit);
  image.AddItem(MakeItem("Mines", "C:\\GAMES\\MINES.EXE", 1, 2));
  image.AddItem(MakeItem("Solo", "C:\\GAMES\\SOLO.EXE", 1, 3));
  std::strcpy(image.settings.szStartup[0], "C:\\CLOCK.EXE");
  std::strcpy(image.settings.szStartup[1], "C:\\MAIL.EXE -q");
  std::strcpy(image.settings.szStartup[3], "C:\\AFTER_THE_END.EXE");
  image.settings.wStartupShow[0] = 5;
  image.settings.wStartupShow[1] = 7;
  image.settings.fOnTop = 1;
  image.settings.fInfoBar = 1;
  image.settings.fPercent = 1;
  image.settings.nWarning = 15;
  // Type 0 is a gauge of its own (listed as GDI), so the free slots need -1 before slots 2 and 7
  // are set.
  for (int g = 0; g < GaugeSlots; ++g) image.settings.Slots[g].nType = -1;
  image.settings.Slots[2].nType = 0;
  image.settings.Slots[7].nType = 26;
  image.settings.Slots[3].hwnd = 77;
  image.settings.Slots[3].nLast = 99;
  return image;
}

// Lets the count in the header and the records behind it disagree. WithItems(6, 3, 100) claims 6
// records but holds 3124 + 3 * 344 + 100 = 4256 bytes: 3 whole records and a tail of 100 bytes,
// too short for a fourth.
Bytes WithItems(std::int16_t nItems, int records, int extraBytes) {
  StoreImage image = GoodImage();
  image.items.clear();
  for (int k = 0; k < records; ++k) image.AddItem(MakeItem("R", "R.EXE", 0, k));
  // Has to follow the loop, since AddItem sets nItems to the number of records each time.
  image.settings.nItems = nItems;
  Bytes bytes = image.Bytes();
  bytes.insert(bytes.end(), std::size_t(extraBytes), 'x');
  return bytes;
}

Bytes RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

// Every byte 0xFF: no string field holds a NUL, and every string byte is above 0x7F.
Bytes NoNul() {
  // Used for its size only: the header and 2 records, 3124 + 688 = 3812 bytes, all overwritten by
  // the fill.
  Bytes bytes = WithItems(2, 2, 0);
  std::fill(bytes.begin(), bytes.end(), 0xFF);
  // The fill leaves -1 here, a negative count for which no records are read, so the 2 has to be
  // put in afterwards.
  PutWord(bytes, 2726, 2);  // nItems
  return bytes;
}

std::string Repeat(const char* piece, int times) {
  std::string s;
  for (int k = 0; k < times; ++k) s += piece;
  return s;
}

// The parameter is a copy, so the caller's bytes stay whole. A size beyond the end would add zero
// bytes; the calls here only shorten.
Bytes CutTo(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// One file and what two runs over it, plain and with --json, have to give. The exit code is the
// same for both, the phrases differ.
struct DumpCase {
  const char* label;
  bool exists;
  // Called only when exists is true, so the missing file can leave it null.
  std::function<Bytes()> make;
  int exitCode;
  int recordsRead;  // -1 when the file is not read, -2 when it is not known beforehand
  std::vector<std::string> text;  // in the listing, or on standard error when not read
  // Looked for on standard output whether or not the file is read, as the JSON form reports errors
  // there too.
  std::vector<std::string> json;
};

// Exit code 0 needs only a whole header of 3124 bytes; a wrong count is noted and the rest still
// listed. The records read are the fewest of the count claimed, the whole records present and the
// table's 200, and none for a negative count. So 201 claimed and present give 200 read and 344
// bytes left over, -3 claimed with 2 present gives 0 read and 2 * 344 = 688 left, and 0 claimed
// with 1 present and 5 more bytes leaves 349.
const DumpCase kCases[] = {
    {"good",
     true,
     [] { return GoodImage().Bytes(); },
     0,
     3,
     {"Menus in use: 2", "\"Games\"", "\"Solo\""},
     {"\"szName\": \"Games\"", "\"szName\": \"Solo\"", "\"notes\": []"}},
    {"missing", false, nullptr, 1, -1, {"cannot open"}, {"cannot open"}},
    {"empty",
     true,
     [] { return Bytes(); },
     1,
     -1,
     {"file holds 0 of the 3124 bytes"},
     {"file holds 0 of the 3124 bytes"}},
    {"truncated header",
     true,
     [] { return CutTo(GoodImage().Bytes(), 3123); },
     1,
     -1,
     {"KELVANTO.STP: file holds 3123 of the 3124 bytes of its header"},
     {"KELVANTO.STP: file holds 3123 of the 3124 bytes of its header"}},
    {"truncated items",
     true,
     [] { return WithItems(6, 3, 100); },
     0,
     3,
     {"KELVANTO.STP: file holds 3 of the 6 item records it claims"},
     {"KELVANTO.STP: file holds 3 of the 6 item records it claims"}},
    {"huge nItems",
     true,
     [] { return WithItems(32767, 2, 0); },
     0,
     2,
     {"file holds 2 of the 32767 item records it claims", "reads at most 200"},
     {"file holds 2 of the 32767 item records it claims", "\"nItems\": 32767"}},
    {"more than the table",
     true,
     [] { return WithItems(201, 201, 0); },
     0,
     200,
     {"reads at most 200", "344 bytes behind the records read"},
     {"reads at most 200", "\"recordsInFile\": 201"}},
    {"negative nItems",
     true,
     [] { return WithItems(-3, 2, 0); },
     0,
     0,
     {"reads no records", "688 bytes behind the records read"},
     {"\"nItems\": -3"}},
    {"zero nItems with bytes behind",
     true,
     [] { return WithItems(0, 1, 5); },
     0,
     0,
     {"349 bytes behind the records read"},
     {"349 bytes behind the records read"}},
    {"random bytes", true, [] { return RandomBytes(5000, 1); }, 0, -2, {}, {}},
    {"random bytes shorter than the header",
     true,
     [] { return RandomBytes(2000, 2); },
     1,
     -1,
     {"file holds 2000 of the 3124 bytes"},
     {"file holds 2000 of the 3124 bytes"}},
    {"no NUL",
     true,
     NoNul,
     0,
     2,
     {"item 1 szWorkDir holds no NUL", "\"" + Repeat("\\xFF", 80) + "\""},
     {"item 1 szWorkDir holds no NUL", "\"" + Repeat("\\u00FF", 80) + "\""}},
};

class KvdumpTest : public ::testing::TestWithParam<DumpCase> {
 protected:
  void SetUp() override {
    path_ = dir_.File("KELVANTO.STP");
    if (GetParam().exists) WriteBytes(path_, GetParam().make());
  }
  int Run(bool json, std::string& out, std::string& err) {
    std::vector<const char*> argv = {"kvdump", path_.c_str()};
    if (json) argv.push_back("--json");
    std::ostringstream o, e;
    int code = RunKvdump(int(argv.size()), argv.data(), o, e);
    out = o.str();
    err = e.str();
    return code;
  }

  TempDir dir_;
  std::string path_;
};

TEST_P(KvdumpTest, ListsNotesAndExitsAsTheFileDeserves) {
  const DumpCase& c = GetParam();
  std::string text, textErr, json, jsonErr;
  EXPECT_EQ(Run(false, text, textErr), c.exitCode);
  EXPECT_EQ(Run(true, json, jsonErr), c.exitCode);

  std::size_t where = 0;
  // Checked for the failing cases as well: an error must still leave one whole JSON value on
  // standard output.
  EXPECT_TRUE(IsAsciiJson(json, &where)) << "at " << where << " in\n" << json;
  const std::string& listing = c.exitCode == 0 ? text : textErr;
  for (const auto& phrase : c.text)
    EXPECT_NE(listing.find(phrase), std::string::npos) << phrase << "\n" << listing;
  for (const auto& phrase : c.json)
    EXPECT_NE(json.find(phrase), std::string::npos) << phrase << "\n" << json;
  if (c.recordsRead >= 0) {
    // The comma closes the number, so that an expected 2 is not met by 200.
    EXPECT_NE(json.find("\"recordsRead\": " + std::to_string(c.recordsRead) + ","),
              std::string::npos)
        << json;
    EXPECT_NE(text.find(std::to_string(c.recordsRead) + " item records read"), std::string::npos);
  }
  if (c.exitCode != 0) {
    EXPECT_EQ(text, "");
    EXPECT_NE(json.find("\"error\": "), std::string::npos);
  }
}

// GoogleTest takes only letters, digits and underscores in these names, so "truncated header"
// becomes truncated_header; the labels must stay distinct after that.
INSTANTIATE_TEST_SUITE_P(Files, KvdumpTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.label; *p; ++p) name += (*p == ' ') ? '_' : *p;
  return name;
});

TEST(KvdumpListing, GoodFileShowsEveryPartOfTheStore) {
  TempDir dir;
  WriteBytes(dir.File("KELVANTO.STP"), GoodImage().Bytes());
  std::string path = dir.File("KELVANTO.STP");
  const char* argv[] = {"kvdump", path.c_str()};
  std::ostringstream out, err;
  ASSERT_EQ(RunKvdump(2, argv, out, err), 0);
  const std::string text = out.str();
  // Blanks are compared too, so a field that is renamed, moved or dropped fails here. The values
  // are those set in GoodImage.
  const char* expected[] = {
      "slot 1: \"Games\"  bIndex 1  bInUse 1  hMenu 4321  xLeft -12  xRight 345",
      "item 0: \"Edit\"  bMenu 0  bShow 1 (Maximized)  bSeq 1  bInUse 1",
      "szCommand \"C:\\APPS\\EDIT.EXE notes.txt\"",
      "szWorkDir \"C:\\DOCS\"",
      "item 2: \"Solo\"  bMenu 1",
      "Startup list: 2 lines",
      "line 0: \"C:\\CLOCK.EXE\"  wStartupShow 5",
      "line 1: \"C:\\MAIL.EXE -q\"  wStartupShow 7",
      "fOnTop 1  fAtBottom 0  fInfoBar 1  fSort 0  fPercent 1  fBlue 0  nWarning 15",
      "slot 2: nType 0 (GDI)",
      "slot 3: nType -1 (none)  hwnd 77  nLast 99",
      "slot 7: nType 26 (drive Z)",
      "slot 9: nType -1 (none)",
  };
  for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("AFTER_THE_END"), std::string::npos) << "the list ends at an empty line";
  EXPECT_EQ(text.find("Note:"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

struct EscapeCase {
  std::string bytes;
  std::string json;
  std::string text;      // in the C locale, which has ASCII only
  std::string utf8Text;  // in a UTF-8 locale
};

const EscapeCase kEscapes[] = {
    {"plain", "\"plain\"", "\"plain\"", "\"plain\""},
    {"C:\\DOS", "\"C:\\\\DOS\"", "\"C:\\DOS\"", "\"C:\\DOS\""},
    {"say \"hi\"", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
    {"tab\there", "\"tab\\u0009here\"", "\"tab\\x09here\"", "\"tab\\x09here\""},
    {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001F\\u007F\"", "\"\\x01\\x1F\\x7F\"",
     "\"\\x01\\x1F\\x7F\""},
    {"caf\xe9", "\"caf\\u00E9\"", "\"caf\\xE9\"", "\"caf\\xE9\""},
    {"\x80\xff", "\"\\u0080\\u00FF\"", "\"\\x80\\xFF\"", "\"\\x80\\xFF\""},
    // UTF-8, as the bar and the importer write it, comes out as the characters it spells: in
    // the locale's own where it has them, escaped by code point where not.
    {"R\xc3\xbc"
     "ck",
     "\"R\\u00FCck\"", "\"R\\u00FCck\"",
     "\"R\xc3\xbc"
     "ck\""},
    {"\xe8\xa8\xad", "\"\\u8A2D\"", "\"\\u8A2D\"", "\"\xe8\xa8\xad\""},
    {"\xd7\xa2\xd7\x91", "\"\\u05E2\\u05D1\"", "\"\\u05E2\\u05D1\"", "\"\xd7\xa2\xd7\x91\""},
    {"\xf0\x9f\x98\x80", "\"\\uD83D\\uDE00\"", "\"\\U0001F600\"", "\"\xf0\x9f\x98\x80\""},
    // A control character of the upper range is never printed as itself.
    {"\xc2\x85", "\"\\u0085\"", "\"\\u0085\"", "\"\\u0085\""},
    // What is not well-formed UTF-8 stays one escape a byte: an overlong form, a surrogate, a
    // sequence cut short by the end.
    {"\xc0\xaf", "\"\\u00C0\\u00AF\"", "\"\\xC0\\xAF\"", "\"\\xC0\\xAF\""},
    {"\xed\xa0\x80", "\"\\u00ED\\u00A0\\u0080\"", "\"\\xED\\xA0\\x80\"", "\"\\xED\\xA0\\x80\""},
    {"\xe8\xa8", "\"\\u00E8\\u00A8\"", "\"\\xE8\\xA8\"", "\"\\xE8\\xA8\""},
};

// Sets the character type of the locale for one test and puts the one before back.
class CharacterLocale {
 public:
  // setlocale may reuse the storage of the name it returns, so the name is copied before the next
  // call changes the locale.
  explicit CharacterLocale(const char* name) : before_(std::setlocale(LC_CTYPE, nullptr)) {
    // A null return means the system lacks that locale, and the current one then stays in force.
    set_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~CharacterLocale() { std::setlocale(LC_CTYPE, before_.c_str()); }
  bool Set() const { return set_; }

 private:
  std::string before_;
  bool set_ = false;
};

TEST(KvdumpEscapes, StringsComeOutInTheLocalesCharacters) {
  {
    CharacterLocale ascii("C");
    for (const auto& e : kEscapes) {
      EXPECT_EQ(JsonString(e.bytes), e.json) << e.bytes;
      EXPECT_EQ(TextString(e.bytes), e.text) << e.bytes;
      EXPECT_TRUE(IsAsciiJson(JsonString(e.bytes))) << e.bytes;
    }
  }
  CharacterLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Set());
  for (const auto& e : kEscapes) {
    EXPECT_EQ(TextString(e.bytes), e.utf8Text) << e.bytes;
    // The JSON form stays ASCII whatever the locale.
    EXPECT_EQ(JsonString(e.bytes), e.json) << e.bytes;
  }
}

// Two files, an unknown option, and two files with the option between them. Code 2 keeps a wrong
// call apart from code 1, a file that cannot be read, and standard output stays empty.
TEST(KvdumpArguments, WrongArgumentsEndWithTwo) {
  const std::vector<std::vector<const char*>> wrong = {
      {"kvdump", "a", "b"}, {"kvdump", "--text"}, {"kvdump", "a", "--json", "b"}};
  for (const auto& argv : wrong) {
    std::ostringstream out, err;
    EXPECT_EQ(RunKvdump(int(argv.size()), argv.data(), out, err), 2);
    EXPECT_NE(err.str().find("Try 'kvdump --help'"), std::string::npos);
    EXPECT_EQ(out.str(), "");
  }
}

// The built program, as scripts run it; environment: assignments put before the command.
int RunBinary(const std::string& arguments, std::string& out, const std::string& environment = "") {
  // The shell puts assignments in front of a command into that command's environment only, so the
  // test's own stays as it is. Standard error is dropped; the pipe carries standard output alone.
  std::string command =
      environment + " " + std::string(KVDUMP_BIN) + " " + arguments + " 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose gives a wait status, not an exit code. A command ended by a signal has no exit code and
  // gives -1, as does a pipe that could not be opened.
  int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KvdumpProgram, ExitCodeAndJsonOnStandardOutput) {
  TempDir dir;
  WriteBytes(dir.File("KELVANTO.STP"), GoodImage().Bytes());
  std::string out;
  EXPECT_EQ(RunBinary("'" + dir.File("KELVANTO.STP") + "' --json", out), 0);
  EXPECT_TRUE(IsAsciiJson(out)) << out;
  EXPECT_NE(out.find("\"szName\": \"Mines\""), std::string::npos);

  // RunBinary appends to its output string, so the second run needs an empty one of its own.
  std::string missing;
  EXPECT_EQ(RunBinary("'" + dir.File("NONE.STP") + "'", missing), 1);
  EXPECT_EQ(missing, "");
}

// The program prints names in the characters of the locale it runs in.
TEST(KvdumpProgram, NamesInTheLocalesCharacters) {
  TempDir dir;
  StoreImage image;
  image.AddMenu("\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa");  // Hebrew
  // The literal is split after \xbc because a hex escape runs on through every hex digit that
  // follows, and the c of "ckblick" would be taken into it.
  image.AddItem(
      MakeItem("R\xc3\xbc"
               "ckblick \xf0\x9f\x99\x82",
               "C:\\R.EXE", 0, 1));
  WriteBytes(dir.File("KELVANTO.STP"), image.Bytes());
  const std::string file = "'" + dir.File("KELVANTO.STP") + "'";
  std::string utf8, ascii;
  EXPECT_EQ(RunBinary(file, utf8, "LC_ALL=C.UTF-8"), 0);
  EXPECT_NE(utf8.find("\"\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa\""), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("\"R\xc3\xbc"
                      "ckblick \xf0\x9f\x99\x82\""),
            std::string::npos)
      << utf8;
  EXPECT_EQ(RunBinary(file, ascii, "LC_ALL=C"), 0);
  EXPECT_NE(ascii.find("\"\\u05E2\\u05D1\\u05E8\\u05D9\\u05EA\""), std::string::npos) << ascii;
  EXPECT_NE(ascii.find("\"R\\u00FCckblick \\U0001F642\""), std::string::npos) << ascii;
}

// A file named with control characters: the messages show them escaped, so the name cannot set
// the terminal's title or clear it.
TEST(KvdumpEscapes, ControlCharactersOfAFileNameInTheMessages) {
  TempDir dir;
  const std::string hostile = "a\x1b]0;PWNED\x07\x1b[2J\r.STP";
  const std::string shown = "a\\x1B]0;PWNED\\x07\\x1B[2J\\x0D.STP";
  WriteBytes(dir.File("short" + hostile), CutTo(GoodImage().Bytes(), 10));
  WriteBytes(dir.File("good" + hostile), GoodImage().Bytes());
  struct Case {
    std::string file;
    bool json;
    int code;
  };
  const Case cases[] = {{"missing" + hostile, false, 1},
                        {"short" + hostile, false, 1},
                        {"short" + hostile, true, 1},
                        {"good" + hostile, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.json ? " --json" : ""));
    std::string path = dir.File(c.file);
    std::vector<const char*> argv = {"kvdump", path.c_str()};
    if (c.json) argv.push_back("--json");
    std::ostringstream out, err;
    EXPECT_EQ(RunKvdump(int(argv.size()), argv.data(), out, err), c.code);
    const std::string said = c.json ? err.str() : err.str() + out.str();
    EXPECT_NE(said.find(shown), std::string::npos) << said;
    for (char byte : said) {
      // Newline is the one control character let through. Where char is signed, bytes from 0x80 up
      // are negative and fail too.
      EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7f)) << int(byte) << " in " << said;
    }
  }
}

// What is not a regular file is refused with the usual note, without waiting on it.
TEST(KvdumpRefuses, WhatIsNotARegularFile) {
  TempDir dir;
  // Nothing ever writes to it, so a plain open for reading would block and hang the test.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
  // Reading to the end would never finish here; the link is followed and judged by the device it
  // leads to.
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("nowhere").c_str(), dir.File("dangling").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.File("dir").c_str(), 0755), 0);
  WriteBytes(dir.File("unreadable"), GoodImage().Bytes());
  ASSERT_EQ(::chmod(dir.File("unreadable").c_str(), 0), 0);
  struct Case {
    const char* name;
    const char* note;
  };
  const Case cases[] = {{"fifo", "not a regular file"},
                        {"zero", "not a regular file"},
                        {"dir", "not a regular file"},
                        {"dangling", "cannot open"},
                        {"unreadable", "cannot open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "unreadable" && ::geteuid() == 0) continue;  // root reads it
    std::string path = dir.File(c.name);
    const char* argv[] = {"kvdump", path.c_str()};
    std::ostringstream out, err;
    EXPECT_EQ(RunKvdump(2, argv, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.note), std::string::npos) << err.str();
  }
}

}  // namespace
