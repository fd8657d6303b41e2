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

struct ExecCase {
  const char* what;
  const char* exec;
  Words words;
};

class ExecWordsTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecWordsTest, GivesTheseWords) {
  EXPECT_EQ(host::DesktopExecWords(GetParam().exec), GetParam().words) << GetParam().what;
}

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

struct EntryCase {
  const char* what;
  const char* text;
  bool valid;
  host::DesktopEntry entry;
};

class ReadEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ReadEntryTest, ReadsTheEntry) {
  const EntryCase& c = GetParam();
  hosttest::TempTree tree;
  tree.WriteFile("app.desktop", c.text);
  host::DesktopEntry entry;
  entry.name = "left over";
  ASSERT_EQ(host::ReadDesktopEntry(tree.Path("app.desktop"), entry), c.valid) << c.what;
  if (!c.valid) return;
  EXPECT_EQ(entry.name, c.entry.name) << c.what;
  EXPECT_EQ(entry.exec, c.entry.exec) << c.what;
  EXPECT_EQ(entry.path, c.entry.path) << c.what;
  EXPECT_EQ(entry.terminal, c.entry.terminal) << c.what;
}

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

TEST(ReadDesktopEntry, AMissingFileIsNoEntry) {
  hosttest::TempTree tree;
  host::DesktopEntry entry;
  EXPECT_FALSE(host::ReadDesktopEntry(tree.Path("none.desktop"), entry));
  EXPECT_FALSE(host::ReadDesktopEntry(tree.Root(), entry));
}

// Nothing that is not a regular file is opened for reading, so none of them waits; a file
// far larger than a launcher is not read.
TEST(ReadEntryOfSpecialFiles, AreNoEntriesAndDoNotWait) {
  hosttest::TempTree tree;
  const std::string entry = "[Desktop Entry]\nType=Application\nExec=tool\n";
  struct Case {
    const char* what;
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
         std::ofstream(p) << entry;
         return ::truncate(p.c_str(), 100L << 20) == 0;
       }},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = tree.Path("app" + std::to_string(k++) + ".desktop");
    ASSERT_TRUE(c.make(path));
    host::DesktopEntry read;
    ::alarm(10);
    EXPECT_FALSE(host::ReadDesktopEntry(path, read));
    ::alarm(0);
  }
}

}  // namespace
