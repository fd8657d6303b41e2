// Launcher files of the free desktops: which files are application entries, what their keys
// give, and how an Exec line becomes the program's words.
#include "platform/host/desktop_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/host_test_support.h"
#include "tests/support/non_regular_files.h"

namespace {

using Words = std::vector<std::string>;

// Drives the launcher parser from tables of literal input and compares the words, fields or result
// it gives back. The Exec rows pass strings straight to DesktopExecWords, the parsing tests hand
// text and a locale to ParseDesktopEntry, and the file tests put something at a path in a TempTree
// of their own and read it back. The readers differ in strictness: ReadDesktopFile reports how the
// reading went, while ReadDesktopEntry says yes only to an application whose Exec gives at least
// one word. The suites have no name generator, so a row's text or locale is streamed into the
// failure message to identify it.
struct ExecCase {
  const char* what;
  const char* exec;
  Words words;
};

// Empty on purpose: it only binds the row type to a suite name, which TEST_P and
// INSTANTIATE_TEST_SUITE_P must both use.
class ExecWordsTest : public ::testing::TestWithParam<ExecCase> {};

// Uses the form without entry fields, so %i, %c and %k have nothing to stand for and vanish like
// the file codes.
TEST_P(ExecWordsTest, GivesTheseWords) {
  // The whole vectors are compared, so order, count and empty words matter: tool "" end must give
  // three words, not two.
  EXPECT_EQ(host::DesktopExecWords(GetParam().exec), GetParam().words) << GetParam().what;
}

// A word disappears only if a field code was all it held: in --open=%u the code goes and --open=
// stays. A doubled percent is consumed as a pair, so %%d gives %d as plain text and not the field
// code. Within double quotes a backslash is dropped before a quote, a dollar sign, a backquote or
// another backslash; before other characters, as in a\nb, it stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecWordsTest,
    ::testing::Values(
        ExecCase{"program alone", "gedit", {"gedit"}},
        ExecCase{"blanks and tabs separate", "  tool \t-a   b ", {"tool", "-a", "b"}},
        ExecCase{
            "field codes as words vanish", "viewer %f %F %u %U %i %c %k end", {"viewer", "end"}},
        ExecCase{"deprecated field codes vanish too", "old %d %D %n %N %v %m", {"old"}},
        ExecCase{"field code inside a word", "tool --open=%u", {"tool", "--open="}},
        ExecCase{"percent twice is a percent", "printf 100%% %%d", {"printf", "100%", "%d"}},
        ExecCase{"unknown field code stays", "tool %z", {"tool", "%z"}},
        ExecCase{"lone percent at the end stays", "tool 5%", {"tool", "5%"}},
        ExecCase{
            "quotes group blanks", "\"/opt/my tools/run\" \"a b\"", {"/opt/my tools/run", "a b"}},
        ExecCase{"quotes inside a word", "tool --name=\"x y\"z", {"tool", "--name=x yz"}},
        ExecCase{"empty quotes are an empty word", "tool \"\" end", {"tool", "", "end"}},
        ExecCase{"escapes within quotes",
                 "sh -c \"echo \\\"hi\\\" \\$HOME \\`id\\` \\\\\"",
                 {"sh", "-c", "echo \"hi\" $HOME `id` \\"}},
        ExecCase{"other backslashes within quotes stay", "tool \"a\\nb\"", {"tool", "a\\nb"}},
        ExecCase{"backslash outside quotes stays", "tool a\\b", {"tool", "a\\b"}},
        ExecCase{"unclosed quote runs to the end", "tool \"a  b", {"tool", "a  b"}},
        ExecCase{"only field codes", "%f %U", {}}, ExecCase{"empty", "", {}}));

// The field codes of the entry's own fields stand for them.
struct FieldsCase {
  const char* what;
  const char* exec;
  // Filled by position in the rows: the icon (%i), then the name (%c), then the entry's own path
  // (%k).
  host::ExecFields fields;
  Words words;
};

class ExecFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ExecFieldsTest, GivesTheseWords) {
  EXPECT_EQ(host::DesktopExecWords(GetParam().exec, GetParam().fields), GetParam().words)
      << GetParam().what;
}

// Values are put in after the line is split, so "/a/b c.desktop" stays one word despite its blank.
// %i is the exception that makes two words: x%i with icon "i" ends the word x and then adds --icon
// and i. An empty icon or name adds no word at all, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecFieldsTest,
    ::testing::Values(
        FieldsCase{"icon as two words",
                   "app %i %f",
                   {"app-icon", "App", "/a/app.desktop"},
                   {"app", "--icon", "app-icon"}},
        FieldsCase{"icon against a word", "app x%i", {"i", "", ""}, {"app", "x", "--icon", "i"}},
        FieldsCase{"no icon, no words", "app %i end", {"", "App", ""}, {"app", "end"}},
        FieldsCase{"name and file as words",
                   "app --caption %c %k",
                   {"", "Mein Programm", "/a/b c.desktop"},
                   {"app", "--caption", "Mein Programm", "/a/b c.desktop"}},
        FieldsCase{"within a word", "app --name=%c", {"", "N", ""}, {"app", "--name=N"}},
        FieldsCase{"empty name vanishes", "app %c end", {"", "", ""}, {"app", "end"}}));

// Inside quotes the field codes stay as written: a quoted argument is often a shell's script, and
// a name or a path put into it would run as code there.
INSTANTIATE_TEST_SUITE_P(
    HostileFields, ExecFieldsTest,
    ::testing::Values(
        FieldsCase{"file in a shell's script",
                   "sh -c \"echo %k\"",
                   {"", "", "/home/a/y$(touch PWNK)z/app.desktop"},
                   {"sh", "-c", "echo %k"}},
        FieldsCase{"name in a shell's script",
                   "sh -c \"notify-send %c\"",
                   {"", "`touch PWNK`", ""},
                   {"sh", "-c", "notify-send %c"}},
        FieldsCase{"icon in quotes", "app \"%i\"", {"$(touch PWNK)", "", ""}, {"app", "%i"}},
        FieldsCase{"file codes in quotes", "sh -c \"cat %f %U\"", {}, {"sh", "-c", "cat %f %U"}},
        FieldsCase{"quotes within a word", "app --x=\"%k\"", {"", "", "/f"}, {"app", "--x=%k"}},
        FieldsCase{"percent twice is still a percent",
                   "sh -c \"date +%%H\"",
                   {},
                   {"sh", "-c", "date +%H"}},
        FieldsCase{"outside the quotes still expanded",
                   "app %k \"%k\"",
                   {"", "", "/f"},
                   {"app", "/f", "%k"}}));

// What starting a program needs of an entry.
struct Started {
  // The member order is the order of the braces in the rows. A row with valid false leaves this
  // empty, as the test returns before looking at it.
  std::string name, exec, path;
  bool terminal = false;
};

struct EntryCase {
  const char* what;
  const char* text;
  bool valid;
  Started entry;
};

class ReadEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ReadEntryTest, ReadsTheEntry) {
  const EntryCase& c = GetParam();
  hosttest::TempTree tree;
  tree.WriteFile("app.desktop", c.text);
  host::DesktopEntry entry;
  // Rows without a Name key expect an empty name, so this value shows whether the reader clears
  // what the caller's entry held before.
  entry.name = "left over";
  // An assertion, not an expectation: the fields compared below mean nothing if the outcome is
  // already different.
  ASSERT_EQ(host::ReadDesktopEntry(tree.Path("app.desktop"), entry), c.valid) << c.what;
  if (!c.valid) return;
  EXPECT_EQ(entry.name, c.entry.name) << c.what;
  EXPECT_EQ(entry.exec, c.entry.exec) << c.what;
  EXPECT_EQ(entry.path, c.entry.path) << c.what;
  EXPECT_EQ(entry.terminal, c.entry.terminal) << c.what;
}

// Two layers of escapes meet in Exec, and reading undoes only the first. In the escapes row the
// file holds four backslashes after echo; the string rule halves them to two, and the quotes stay
// for DesktopExecWords to deal with later. An Exec of %F alone is present but gives no words, so
// there is nothing to start and the entry is refused. The \x7f stands in a literal of its own
// because the E of ELF would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadEntryTest,
    ::testing::Values(
        EntryCase{"a full entry",
                  "# made by hand\n"
                  "[Desktop Entry]\n"
                  "Type=Application\n"
                  "Name=Text Editor\n"
                  "Name[de]=Texteditor\n"
                  "Exec=gedit %U\n"
                  "Path=/srv/texts\n"
                  "Terminal=true\n",
                  true,
                  {"Text Editor", "gedit %U", "/srv/texts", true}},
        EntryCase{"blanks around the equals sign and CR LF lines",
                  "[Desktop Entry]\r\nType = Application\r\nExec = top\r\nTerminal = false\r\n",
                  true,
                  {"", "top", "", false}},
        EntryCase{"string escapes undone, quoting kept",
                  "[Desktop Entry]\nType=Application\nName=A\\sB\nExec=sh -c \"echo \\\\\\\\\"\n",
                  true,
                  {"A B", "sh -c \"echo \\\\\"", "", false}},
        EntryCase{"the first of a repeated key counts",
                  "[Desktop Entry]\nType=Application\nExec=first\nExec=second\n",
                  true,
                  {"", "first", "", false}},
        EntryCase{"keys of other groups are passed over",
                  "[Desktop Entry]\nType=Application\nExec=main\n"
                  "[Desktop Action New]\nName=New Window\nExec=other --new\n",
                  true,
                  {"", "main", "", false}},
        EntryCase{"no main group", "Type=Application\nExec=tool\n", false, {}},
        EntryCase{
            "main group only in name", "[Desktop Action X]\nType=Application\nExec=t\n", false, {}},
        EntryCase{"a link, not an application",
                  "[Desktop Entry]\nType=Link\nURL=file:///\nExec=tool\n",
                  false,
                  {}},
        EntryCase{"no type", "[Desktop Entry]\nExec=tool\n", false, {}},
        EntryCase{"no Exec", "[Desktop Entry]\nType=Application\nName=X\n", false, {}},
        EntryCase{
            "Exec of field codes alone", "[Desktop Entry]\nType=Application\nExec=%F\n", false, {}},
        EntryCase{"binary junk",
                  "\x7f"
                  "ELF\x01\x02\x00\x00[Desktop",
                  false,
                  {}}));

// Every key the entry record holds, with the escapes and list rules of the format.
TEST(ParseDesktopEntry, TakesEveryKeyOfTheMainGroup) {
  host::DesktopEntry e;
  // Succeeds for a link without Exec: parsing needs the main group only, and whether the entry can
  // be started is judged by ReadDesktopEntry.
  ASSERT_TRUE(
      host::ParseDesktopEntry("[Desktop Entry]\n"
                              "Type=Link\n"
                              "Name=Files\n"
                              "TryExec=/usr/bin/files\n"
                              "URL=file:///srv\n"
                              "Icon=folder\n"
                              "Categories=System;FileTools;\n"
                              "OnlyShowIn=One;Two\n"
                              "NotShowIn=A\\;B;C\\\\;\n"
                              "Hidden=true\n"
                              "NoDisplay=true\n"
                              "Terminal=false\n",
                              "", e));
  EXPECT_EQ(e.type, "Link");
  EXPECT_EQ(e.name, "Files");
  // With an empty locale and no translated names, the localized name falls back to the plain one.
  EXPECT_EQ(e.localizedName, "Files");
  EXPECT_EQ(e.tryExec, "/usr/bin/files");
  EXPECT_EQ(e.url, "file:///srv");
  EXPECT_EQ(e.icon, "folder");
  // A closing semicolon ends the last item and adds no empty one; OnlyShowIn below shows that it
  // may also be left out.
  EXPECT_EQ(e.categories, (Words{"System", "FileTools"}));
  EXPECT_EQ(e.onlyShowIn, (Words{"One", "Two"}));
  // The file holds A\;B;C\\; here. The escaped semicolon belongs to the first item, while the
  // doubled backslash is one backslash, so the semicolon after it separates again.
  EXPECT_EQ(e.notShowIn, (Words{"A;B", "C\\"}));
  EXPECT_TRUE(e.hidden);
  EXPECT_TRUE(e.noDisplay);
  EXPECT_FALSE(e.terminal);
}

// Only the exact lower-case word true sets a flag; True, 1 and yes leave it false. NoDisplay=1
// still uses up the key, so the later NoDisplay=true has no effect.
TEST(ParseDesktopEntry, FlagsAreTrueOnlyWhenTheyTrulySaySo) {
  host::DesktopEntry e;
  ASSERT_TRUE(host::ParseDesktopEntry(
      "[Desktop Entry]\nHidden=True\nNoDisplay=1\nNoDisplay=true\nTerminal=yes\n", "", e));
  EXPECT_FALSE(e.hidden);
  EXPECT_FALSE(e.noDisplay) << "the first occurrence counts";
  EXPECT_FALSE(e.terminal);
}

TEST(ParseDesktopEntry, TheFirstMainGroupAloneCounts) {
  host::DesktopEntry e;
  // The second group has an Exec that the first lacks, so merging the two would show up as "two"
  // in exec.
  ASSERT_TRUE(host::ParseDesktopEntry(
      "[Desktop Entry]\nName=One\n[Desktop Entry]\nName=Two\nExec=two\n", "", e));
  EXPECT_EQ(e.name, "One");
  EXPECT_EQ(e.exec, "");
}

struct NameCase {
  const char* locale;
  const char* localizedName;
};

class LocalizedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LocalizedNameTest, PicksTheBestVariant) {
  // The variants stand in an order unlike their rank, with Name[de] before Name[de_AT] and plain
  // Name near the end, so taking the first or last match would fail. Name[de] comes twice, and the
  // first one must win.
  const char* text =
      "[Desktop Entry]\n"
      "Name[sr@latin]=Serbian latin\n"
      "Name[de]=Deutsch\n"
      "Name[de_AT]=Österreichisch\n"
      "Name[de_AT@euro]=Euro-Österreichisch\n"
      "Name[de_DE]=Bundesdeutsch\n"
      "Name[de]=Zweimal\n"
      "Name[pt_BR]=Brasileiro\n"
      "Name=Plain\n"
      "Name[fr]=Fran\\sçais\n";
  host::DesktopEntry e;
  ASSERT_TRUE(host::ParseDesktopEntry(text, GetParam().locale, e));
  // The plain name stays untranslated whatever the locale; only localizedName follows it.
  EXPECT_EQ(e.name, "Plain");
  EXPECT_EQ(e.localizedName, GetParam().localizedName) << GetParam().locale;
}

// The encoding is dropped before matching, so de_AT.ISO-8859-15@euro finds de_AT@euro. Then less
// exact forms are tried: de_CH falls back to de, and sr_RS@latin to sr@latin. A variant never
// matches a locale that lacks its country or modifier: pt does not take pt_BR, and sr_RS does not
// take sr@latin, so both get the plain name.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocalizedNameTest,
    ::testing::Values(NameCase{"", "Plain"}, NameCase{"C", "Plain"}, NameCase{"POSIX", "Plain"},
                      NameCase{"C.UTF-8", "Plain"}, NameCase{"de", "Deutsch"},
                      NameCase{"de_CH.UTF-8", "Deutsch"}, NameCase{"de_DE.UTF-8", "Bundesdeutsch"},
                      NameCase{"de_AT.ISO-8859-15@euro", "Euro-Österreichisch"},
                      NameCase{"de_AT.UTF-8", "Österreichisch"}, NameCase{"de@euro", "Deutsch"},
                      NameCase{"sr_RS@latin", "Serbian latin"}, NameCase{"sr_RS", "Plain"},
                      NameCase{"pt", "Plain"}, NameCase{"fr_FR.UTF-8", "Fran çais"},
                      NameCase{"es_ES", "Plain"}));

struct ReadCase {
  const char* what;
  // Owns its text, since several rows are joined together at run time and a pointer into such a
  // temporary would dangle.
  std::string text;
  host::DesktopFileRead read;
};

class ReadFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFileTest, TellsWhatItRead) {
  hosttest::TempTree tree;
  tree.WriteFile("app.desktop", GetParam().text);
  host::DesktopEntry entry;
  EXPECT_EQ(host::ReadDesktopFile(tree.Path("app.desktop"), entry), GetParam().read)
      << GetParam().what;
}

// Ends right after Name= without a line end, so that each user appends the name's bytes and
// whatever follows them.
const std::string Entry = "[Desktop Entry]\nType=Application\nExec=tool\nName=";

// The bound is inclusive. Entry plus "x\n" is Entry.size() + 2 bytes, so filling with
// MostDesktopFileBytes - Entry.size() - 2 characters lands exactly on it, and one more gives
// TooLarge. The filler is a single comment line, which leaves the entry itself valid, so size
// alone decides. The NotUtf8 rows also have a good main group, so one malformed name is enough to
// refuse the whole file. An empty file is readable and merely lacks the group.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileTest,
    ::testing::Values(
        ReadCase{"an entry", Entry + "Tool\n", host::DesktopFileRead::Read},
        ReadCase{"UTF-8 names", Entry + "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80\n",
                 host::DesktopFileRead::Read},
        ReadCase{"a Latin-1 name", Entry + "Gr\xFC\xDF\n", host::DesktopFileRead::NotUtf8},
        ReadCase{"a sequence cut by the end", Entry + "\xE2\x82", host::DesktopFileRead::NotUtf8},
        ReadCase{"an overlong form", Entry + "\xC0\xAF\n", host::DesktopFileRead::NotUtf8},
        ReadCase{"a surrogate", Entry + "\xED\xA0\x80\n", host::DesktopFileRead::NotUtf8},
        ReadCase{"no main group", "Name=x\n", host::DesktopFileRead::NoMainGroup},
        ReadCase{"empty", "", host::DesktopFileRead::NoMainGroup},
        ReadCase{"at the bound",
                 Entry + "x\n" +
                     std::string(std::size_t(host::MostDesktopFileBytes) - Entry.size() - 2, '#'),
                 host::DesktopFileRead::Read},
        ReadCase{"one byte beyond it",
                 Entry + "x\n" +
                     std::string(std::size_t(host::MostDesktopFileBytes) - Entry.size() - 1, '#'),
                 host::DesktopFileRead::TooLarge}));

struct ThingCase {
  const char* what;
  Thing thing;
  host::DesktopFileRead read;
};

class NotAFileTest : public ::testing::TestWithParam<ThingCase> {};

// None of these may block the reader or pass for an entry.
TEST_P(NotAFileTest, IsNoEntry) {
  hosttest::TempTree tree;
  std::string path = tree.Path("app.desktop");
  // The content passed in is a complete entry, so a refusal cannot come from faulty text.
  ASSERT_TRUE(MakeThing(path, GetParam().thing, Entry + "x\n")) << GetParam().what;
  host::DesktopEntry entry;
  EXPECT_EQ(host::ReadDesktopFile(path, entry), GetParam().read) << GetParam().what;
  EXPECT_FALSE(host::ReadDesktopEntry(path, entry)) << GetParam().what;
}

// The kind is judged at the far end of a link: one to a device is NotRegular, while a dangling one
// has nothing there to judge and is Unreadable.
INSTANTIATE_TEST_SUITE_P(
    Things, NotAFileTest,
    ::testing::Values(
        ThingCase{"a FIFO", Thing::Fifo, host::DesktopFileRead::NotRegular},
        ThingCase{"a directory", Thing::Directory, host::DesktopFileRead::NotRegular},
        ThingCase{"a link to a device", Thing::LinkToDevZero, host::DesktopFileRead::NotRegular},
        ThingCase{"a dangling link", Thing::DanglingLink, host::DesktopFileRead::Unreadable}));

TEST(ReadDesktopEntry, AMissingFileIsNoEntry) {
  hosttest::TempTree tree;
  host::DesktopEntry entry;
  EXPECT_FALSE(host::ReadDesktopEntry(tree.Path("none.desktop"), entry));
  // The tree's root exists but is a directory, so this is a different refusal from the missing
  // name above.
  EXPECT_FALSE(host::ReadDesktopEntry(tree.Root(), entry));
}

// Nothing that is not a regular file is opened for reading, so none of them waits; a file
// far larger than a launcher is not read.
TEST(ReadEntryOfSpecialFiles, AreNoEntriesAndDoNotWait) {
  hosttest::TempTree tree;
  const std::string entry = "[Desktop Entry]\nType=Application\nExec=tool\n";
  struct Case {
    const char* what;
    // A std::function rather than a plain function pointer, because the last row's lambda captures
    // entry.
    std::function<bool(const std::string&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { return MakeThing(p, Thing::Fifo, ""); }},
      {"a link to a device",
       [](const std::string& p) { return ::symlink("/dev/ptmx", p.c_str()) == 0; }},
      {"a directory", [](const std::string& p) { return MakeThing(p, Thing::Directory, ""); }},
      {"a dangling link",
       [](const std::string& p) { return MakeThing(p, Thing::DanglingLink, ""); }},
      {"a file of 100 MB",
       [&entry](const std::string& p) {
         // The temporary stream is destroyed at the end of this statement, which flushes and
         // closes the file before truncate stretches it to 100 << 20 = 104857600 bytes. Its start
         // is a valid application entry, so only the size can be the ground for refusal.
         std::ofstream(p) << entry;
         return ::truncate(p.c_str(), 100L << 20) == 0;
       }},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter gives each case its own name, app0.desktop, app1.desktop and so on, because they
    // share one tree and creating a FIFO or link fails where the name is taken.
    std::string path = tree.Path("app" + std::to_string(k++) + ".desktop");
    ASSERT_TRUE(c.make(path));
    host::DesktopEntry read;
    ::alarm(10);
    // Runs under a ten-second alarm: if the read blocks, SIGALRM by default ends the process
    // instead of letting the run hang. The alarm is cancelled straight afterwards so that it
    // cannot strike a later case or test.
    EXPECT_FALSE(host::ReadDesktopEntry(path, read));
    ::alarm(0);
  }
}

}  // namespace
