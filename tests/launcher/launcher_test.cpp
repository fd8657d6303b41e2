// The launcher's decisions: which drive and directories it makes current, in which order, with
// which show command it starts the line, and what it says when the start fails.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/user.h"
#include "platform/window/scripted_user.h"
#include "shell/launcher.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "tests/support/recording_platform.h"
#include "values/program_values.h"

namespace {

using Calls = std::vector<std::string>;

// Goes into hMainWnd for every test here. It differs from the second handle used further down, so
// a message box's owner tells which of the two windows the launcher passed on.
constexpr HWND BarWindow = 0x0123;

// The launcher works on globals (the item table, hMainWnd) and on one recorded platform, so the
// fixture resets them before each test. The recorded call list therefore holds only what the
// current test's launches did.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStoreTables();
    ResetShellValues();
    wincore::ResetCore();
    ResetRecorded();
    // Assigned after all the resets, so none of them can replace it.
    hMainWnd = BarWindow;
  }
  void TearDown() override {
    // Every box a test meets is one it expects.
    EXPECT_TRUE(user.unscriptedBoxes.empty())
        << "unscripted boxes: " << testing::PrintToString(user.unscriptedBoxes);
    ResetStoreTables();
  }

  // Puts an item into the ItemTable entry 0.
  ITEMREC& PlaceItem(const char* command, const char* workDir, BYTE show) {
    // A new record replaces the one from an earlier call, which unique_ptr frees. A reference or
    // szCommand pointer kept from that earlier call must not be used afterwards.
    ItemTable[0] = std::make_unique<ITEMREC>();
    ITEMREC& item = *ItemTable[0];
    // The zeroing is what ends both strings. strncpy below copies at most one byte less than the
    // field and writes no NUL when the text fills that room, so the last byte must already be 0.
    std::memset(&item, 0, sizeof item);
    std::strncpy(item.szCommand, command, sizeof item.szCommand - 1);
    std::strncpy(item.szWorkDir, workDir, sizeof item.szWorkDir - 1);
    // The stored value is the item's own window state, not the show command. The cases below
    // expect 0 to start with 1, 1 with 3 and 2 with 2, and an unknown state such as 7 to start
    // with 1.
    item.bShow = show;
    item.bInUse = 1;
    return item;
  }

  // Collects the boxes the launcher shows. A test that expects one queues its answer before the
  // launch, as TearDown fails on any box that came unscripted.
  wincore::ScriptedUser user;
};

// The three ways into the launcher. Item passes a table index, so the work path is tried first;
// RunProgram passes -1, so there is no work path; StartupLine calls ExecProgram directly with its
// own owner window and show word.
enum class Via { Item, RunProgram, StartupLine };

// One launch and the exact platform calls it must cause. RunProgram rows leave workDir empty and
// show at 0, because neither is passed on for them: their start is recorded with 5 regardless.
struct LaunchCase {
  const char* what;
  Via via;
  const char* command;
  const char* workDir;  // items only
  BYTE show;            // bShow of an item, the stored show word of a startup line
  // Recorded texts, in order. Drives are counted from A as 1, so C gives "chdrive 3" and D gives
  // "chdrive 4"; a start reads "WinExec", the whole line, then the show command.
  Calls calls;
  const char* missing = "";  // a directory that does not exist
};

// Each row runs as a test of its own with a fresh fixture, so directories missing in one row are
// not missing in the next.
class LaunchTest : public LauncherTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, MakesTheseCallsInThisOrder) {
  const LaunchCase& c = GetParam();
  int result = 0;
  switch (c.via) {
    case Via::Item:
      // Has to be entered before the launch, as it decides the path taken. With D:\DATA missing,
      // the failed chdir is followed by chdir to C:\APPS and chdrive 3; the same item without that
      // entry goes straight from D:\DATA to WinExec.
      Recorded().missingDirs.insert(c.missing);
      PlaceItem(c.command, c.workDir, c.show);
      // The command passed is the table's own copy, and index 0 names the same entry, from which
      // the work path and window state are taken.
      result = LaunchItem(ItemTable[0]->szCommand, 0);
      break;
    case Via::RunProgram:
      result = LaunchItem(c.command, -1);
      // An index of -1 stands for a typed line that belongs to no item, so nothing is read from
      // ItemTable.
      break;
    case Via::StartupLine:
      result = ExecProgram(hMainWnd, c.command, c.show);
      break;
  }
  // The whole list is compared, so an extra, missing or swapped call fails the row, even if the
  // program would still end up started.
  EXPECT_EQ(Recorded().calls, c.calls) << c.what;
  EXPECT_EQ(result, 1) << c.what;
  // Checked on its own because a start that succeeds must be silent, whether or not a box was
  // scripted.
  EXPECT_TRUE(user.messageBoxes.empty()) << c.what;
}

// For a work path the drive comes first, then the directory, without its last backslash:
// "D:\DATA\" gives chdrive 4, then chdir "D:\DATA". For the program's own directory it is the
// reverse: chdir "C:\APPS", then chdrive 3. A separator that is the root itself stays, as in "\"
// and "D:\". Run Program adds a first chdir without the drive, so "C:\APPS\EDIT.EXE" gives
// "\APPS", then "C:\APPS". Whatever directory is found, the line reaches WinExec unchanged, quotes
// and leading blanks included.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, LaunchTest,
    ::testing::Values(
        // Mended: an item starts in its work path when that is a directory; the program's own
        // directory is made current only where it is not.
        LaunchCase{"work path on another drive than the program: it starts there",
                   Via::Item,
                   "C:\\APPS\\EDIT.EXE",
                   "D:\\DATA\\",
                   0,
                   {"chdrive 4", "chdir \"D:\\DATA\"", "WinExec C:\\APPS\\EDIT.EXE 1"}},
        LaunchCase{"work path that is no directory: the program's own directory",
                   Via::Item,
                   "C:\\APPS\\EDIT.EXE",
                   "D:\\DATA\\",
                   0,
                   {"chdrive 4", "chdir \"D:\\DATA\"", "chdir \"C:\\APPS\"", "chdrive 3",
                    "WinExec C:\\APPS\\EDIT.EXE 1"},
                   "D:\\DATA"},
        LaunchCase{"terminal with its work path on the program's drive",
                   Via::Item,
                   "C:\\usr\\bin\\xterm",
                   "C:\\TMP\\",
                   0,
                   {"chdrive 3", "chdir \"C:\\TMP\"", "WinExec C:\\usr\\bin\\xterm 1"}},
        LaunchCase{
            "empty work path: the program's own directory",
            Via::Item,
            "C:\\usr\\bin\\xterm",
            "",
            0,
            {"chdir \"\"", "chdir \"C:\\usr\\bin\"", "chdrive 3", "WinExec C:\\usr\\bin\\xterm 1"}},
        LaunchCase{"program without drive and directory",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "C:\\TEXTS\\",
                   0,
                   {"chdrive 3", "chdir \"C:\\TEXTS\"", "WinExec NOTEPAD.EXE 1"}},
        LaunchCase{"relative program directory",
                   Via::Item,
                   "APPS\\X.EXE",
                   "D:\\DATA\\",
                   0,
                   {"chdrive 4", "chdir \"D:\\DATA\"", "WinExec APPS\\X.EXE 1"}},
        LaunchCase{"argument with a slash takes the directory along",
                   Via::Item,
                   "C:\\APPS\\X.EXE /P",
                   "C:\\APPS\\",
                   0,
                   {"chdrive 3", "chdir \"C:\\APPS\"", "WinExec C:\\APPS\\X.EXE /P 1"}},
        LaunchCase{"work path of one backslash",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "\\",
                   0,
                   {"chdir \"\\\"", "WinExec NOTEPAD.EXE 1"}},
        LaunchCase{"empty work path",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "",
                   0,
                   {"chdir \"\"", "WinExec NOTEPAD.EXE 1"}},
        // Mended: only a separator at the end is dropped, and the case stays.
        LaunchCase{"work path of a drive alone: its current directory",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "d:",
                   0,
                   {"chdrive 4", "chdir \"d:\"", "WinExec NOTEPAD.EXE 1"}},
        LaunchCase{"work path without its backslash names its directory whole",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "C:\\DATA",
                   0,
                   {"chdrive 3", "chdir \"C:\\DATA\"", "WinExec NOTEPAD.EXE 1"}},
        LaunchCase{"work path in small letters keeps them",
                   Via::Item,
                   "c:\\apps\\edit.exe",
                   "d:\\data\\",
                   0,
                   {"chdrive 4", "chdir \"d:\\data\"", "WinExec c:\\apps\\edit.exe 1"}},
        LaunchCase{"maximized item",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "C:\\TEXTS\\",
                   1,
                   {"chdrive 3", "chdir \"C:\\TEXTS\"", "WinExec NOTEPAD.EXE 3"}},
        LaunchCase{"minimized item",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "C:\\TEXTS\\",
                   2,
                   {"chdrive 3", "chdir \"C:\\TEXTS\"", "WinExec NOTEPAD.EXE 2"}},
        LaunchCase{"damaged window state",
                   Via::Item,
                   "NOTEPAD.EXE",
                   "C:\\TEXTS\\",
                   7,
                   {"chdrive 3", "chdir \"C:\\TEXTS\"", "WinExec NOTEPAD.EXE 1"}},
        LaunchCase{"item with several arguments",
                   Via::Item,
                   "C:\\APPS\\X.EXE A B",
                   "C:\\APPS\\",
                   2,
                   {"chdrive 3", "chdir \"C:\\APPS\"", "WinExec C:\\APPS\\X.EXE A B 2"}},
        LaunchCase{"Run Program: the file's directory, then drive and directory",
                   Via::RunProgram,
                   "C:\\APPS\\EDIT.EXE",
                   "",
                   0,
                   {"chdir \"\\APPS\"", "chdir \"C:\\APPS\"", "chdrive 3",
                    "WinExec C:\\APPS\\EDIT.EXE 5"}},
        LaunchCase{"Run Program in small letters keeps them",
                   Via::RunProgram,
                   "d:\\apps\\edit.exe",
                   "",
                   0,
                   {"chdir \"\\apps\"", "chdir \"d:\\apps\"", "chdrive 4",
                    "WinExec d:\\apps\\edit.exe 5"}},
        // Mended: the program's directory is the program's, whatever its arguments hold.
        LaunchCase{"Run Program: an argument with a slash",
                   Via::RunProgram,
                   "C:\\APPS\\X.EXE /P",
                   "",
                   0,
                   {"chdir \"\\APPS\"", "chdir \"C:\\APPS\"", "chdrive 3",
                    "WinExec C:\\APPS\\X.EXE /P 5"}},
        LaunchCase{"Run Program: arguments that are paths",
                   Via::RunProgram,
                   "C:\\TOOLS\\CONV.EXE d:\\in\\a.txt /Q",
                   "",
                   0,
                   {"chdir \"\\TOOLS\"", "chdir \"C:\\TOOLS\"", "chdrive 3",
                    "WinExec C:\\TOOLS\\CONV.EXE d:\\in\\a.txt /Q 5"}},
        LaunchCase{"Run Program: a quoted path with blanks is one word",
                   Via::RunProgram,
                   "\"C:\\home\\a\\My Apps\\tool\" -x",
                   "",
                   0,
                   {"chdir \"\\home\\a\\My Apps\"", "chdir \"C:\\home\\a\\My Apps\"", "chdrive 3",
                    "WinExec \"C:\\home\\a\\My Apps\\tool\" -x 5"}},
        LaunchCase{"Run Program without a directory",
                   Via::RunProgram,
                   "NOTEPAD.EXE",
                   "",
                   0,
                   {"chdir \"\"", "WinExec NOTEPAD.EXE 5"}},
        LaunchCase{"startup line keeps its show word",
                   Via::StartupLine,
                   "C:\\BOOT\\CLOCK.EXE",
                   "",
                   7,
                   {"chdir \"C:\\BOOT\"", "chdrive 3", "WinExec C:\\BOOT\\CLOCK.EXE 7"}},
        LaunchCase{"program on a drive alone: that drive's current directory",
                   Via::StartupLine,
                   "D:TOOL.EXE",
                   "",
                   5,
                   {"chdrive 4", "WinExec D:TOOL.EXE 5"}},
        LaunchCase{"program in a root: the root",
                   Via::StartupLine,
                   "D:\\TOOL.EXE -x",
                   "",
                   5,
                   {"chdir \"D:\\\"", "chdrive 4", "WinExec D:\\TOOL.EXE -x 5"}},
        LaunchCase{"quoted program with blanks: its directory without the quotes",
                   Via::StartupLine,
                   "\"C:\\OPT\\MY TOOLS\\RUN.SH\" -x",
                   "",
                   5,
                   {"chdir \"C:\\OPT\\MY TOOLS\"", "chdrive 3",
                    "WinExec \"C:\\OPT\\MY TOOLS\\RUN.SH\" -x 5"}},
        LaunchCase{"quoted program after blanks, its quote never closed",
                   Via::StartupLine,
                   "  \"d:\\a b\\x",
                   "",
                   5,
                   {"chdir \"d:\\a b\"", "chdrive 4", "WinExec   \"d:\\a b\\x 5"}},
        LaunchCase{"quoted program without a directory",
                   Via::StartupLine,
                   "\"MY TOOL\" C:\\X",
                   "",
                   5,
                   {"WinExec \"MY TOOL\" C:\\X 5"}},
        // Blanks without quotes join words only where the longer run names a file
        // (launcher_host_test.cpp starts such files): here none does.
        LaunchCase{"unquoted program with blanks that names no file: its first word",
                   Via::StartupLine,
                   "C:\\OPT\\MY TOOLS\\RUN.SH -x",
                   "",
                   5,
                   {"chdir \"C:\\OPT\"", "chdrive 3", "WinExec C:\\OPT\\MY TOOLS\\RUN.SH -x 5"}}));

// A code the start hands back and the full message text the user must then see, line breaks
// included.
struct FailureCase {
  UINT code;
  const char* text;
};

class FailureTextTest : public LauncherTest, public ::testing::WithParamInterface<FailureCase> {};

// Drives each code through LaunchItem with an item whose directory exists, so the start itself is
// the only step that fails.
TEST_P(FailureTextTest, ShowsTheProgramsOwnWords) {
  const FailureCase& c = GetParam();
  PlaceItem("C:\\APPS\\EDIT.EXE", "C:\\APPS\\", 0);
  // Set before the launch, since the recorded start answers with it.
  Recorded().laterStartCode = c.code;
  // Without a queued answer the box would count as unscripted and TearDown would fail the test.
  user.AnswerNextMessageBox(IDOK);
  EXPECT_EQ(LaunchItem(ItemTable[0]->szCommand, 0), 0);
  // An ASSERT, because the next line reads element 0, which must exist.
  ASSERT_EQ(user.messageBoxes.size(), 1u);
  const wincore::ShownMessageBox& box = user.messageBoxes[0];
  EXPECT_EQ(box.text, c.text);
  EXPECT_EQ(box.caption, "The File Was Not Loaded");
  EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
  // LaunchItem is given no window, so the owner has to come from hMainWnd, set in SetUp.
  EXPECT_EQ(box.owner, BarWindow);
  // Drive and work path, then the start: nothing is retried.
  EXPECT_EQ(Recorded().calls.size(), 3u);
}

// Three parts of the string table joined: the longest text, 124 characters, shown whole.
constexpr const char* LongestText =
    "Attempt in large frame EMS mode to load\na second instance of an application that\n"
    "to certain nonshareable DLLs already in use";

// Covers 0 to 32 without a gap, 32 being the last code that counts as a failure. A code without
// words of its own falls back to a text carrying its number: 13 gives "File not loaded; error code
// = 13".
INSTANTIATE_TEST_SUITE_P(
    EveryCode, FailureTextTest,
    ::testing::Values(
        FailureCase{0, "Out of memory condition"},
        FailureCase{1, "File not loaded; error code = 1"}, FailureCase{2, "File not found"},
        FailureCase{3, "Path not found"}, FailureCase{4, "File not loaded; error code = 4"},
        FailureCase{5, "Attempt to dynamically link task"},
        FailureCase{6, "Library requires separate data\nsegments for each task"},
        FailureCase{7, "File not loaded; error code = 7"},
        FailureCase{8, "File not loaded; error code = 8"},
        FailureCase{9, "File not loaded; error code = 9"},
        FailureCase{10, "Incorrect Windows version"},
        FailureCase{11, "Non-Windows or invalid .EXE file"},
        FailureCase{12, "Specified file is an OS/2 program"},
        FailureCase{13, "File not loaded; error code = 13"},
        FailureCase{14, "Unknown type of .EXE file"},
        FailureCase{15,
                    "Attempt in protected mode to load\nan .EXE file for earlier Windows version"},
        FailureCase{16,
                    "Attempt to load a second instance of an\n.EXE with multiple, writeable data "
                    "segments"},
        FailureCase{17, LongestText},
        FailureCase{18, "Attempt to load protected mode program\nin real mode environment"},
        FailureCase{19, "File not loaded; error code = 19"},
        FailureCase{20, "File not loaded; error code = 20"},
        FailureCase{21, "File not loaded; error code = 21"},
        FailureCase{22, "File not loaded; error code = 22"},
        FailureCase{23, "File not loaded; error code = 23"},
        FailureCase{24, "File not loaded; error code = 24"},
        FailureCase{25, "File not loaded; error code = 25"},
        FailureCase{26, "File not loaded; error code = 26"},
        FailureCase{27, "File not loaded; error code = 27"},
        FailureCase{28, "File not loaded; error code = 28"},
        FailureCase{29, "File not loaded; error code = 29"},
        FailureCase{30, "File not loaded; error code = 30"},
        FailureCase{31, "File not loaded; error code = 31"},
        FailureCase{32, "File not loaded; error code = 32"}));

TEST_F(LauncherTest, StartedProgramsGiveNoMessage) {
  // 33 is the first code that means started. The other two would be negative as signed 16-bit
  // numbers, so a signed comparison with 32 would wrongly take them for failures.
  for (UINT code : {33u, 0x8000u, 0xFFFFu}) {
    PlaceItem("NOTEPAD.EXE", "C:\\TEXTS\\", 0);
    Recorded().laterStartCode = code;
    EXPECT_EQ(LaunchItem(ItemTable[0]->szCommand, 0), 1) << code;
    // Both entry points are tried with each code, as each returns its own result to its caller.
    EXPECT_EQ(ExecProgram(BarWindow, "NOTEPAD.EXE", 5), 1) << code;
  }
  EXPECT_TRUE(user.messageBoxes.empty());
}

TEST_F(LauncherTest, FailureIsOwnedByTheWindowGiven) {
  // Must differ from BarWindow: with equal handles the test could not tell the parameter from
  // hMainWnd.
  constexpr HWND Other = 0x0456;
  Recorded().laterStartCode = 2;
  user.AnswerNextMessageBox(IDOK);
  // The owner is ExecProgram's first argument, even while hMainWnd holds another window.
  EXPECT_EQ(ExecProgram(Other, "C:\\BOOT\\CLOCK.EXE", 7), 0);
  ASSERT_EQ(user.messageBoxes.size(), 1u);
  EXPECT_EQ(user.messageBoxes[0].owner, Other);
}

// The shell is there, but its directory cannot be entered: it is not started from wherever the
// bar stands, and the user is told.
TEST_F(LauncherTest, AProgramWhoseDirectoryCannotBeEnteredIsNotStartedElsewhere) {
  // This is the directory of the line's first word, "C:\bin\sh"; the arguments after the blank
  // play no part in it.
  Recorded().missingDirs.insert("C:\\bin");
  user.AnswerNextMessageBox(IDOK);
  EXPECT_EQ(ExecProgram(BarWindow, "C:\\bin\\sh -c true", 5), 0);
  // Proves that WinExec was never reached, which the result 0 alone would not, since a start that
  // was tried and failed also returns 0.
  EXPECT_TRUE(StartedCommands().empty());
  ASSERT_EQ(user.messageBoxes.size(), 1u);
  // The same words as for start code 3, though here no start was made that could return a code.
  EXPECT_EQ(user.messageBoxes[0].text, "Path not found");
}

// Fields filled to their width: 128 characters, the NUL only in the field's last byte.
TEST_F(LauncherTest, FullCommandAndWorkPathFieldsAreTakenWhole) {
  // The parts add up to 3 + 120 + 6 = 129 characters, so the resize cuts the final E and pads
  // nothing: the name ends in "\X.EX".
  std::string command = "C:\\" + std::string(120, 'L') + "\\X.EXE";
  command.resize(128, 'Z');
  // 3 + 124 + 1 = 128 characters, the last being the separator that the launcher drops.
  std::string workDir = "D:\\" + std::string(124, 'W') + "\\";
  ASSERT_EQ(workDir.size(), 128u);
  // Empty texts leave both fields zeroed, so the 128 bytes copied in next are followed by a 0 byte
  // that the copies do not write themselves.
  ITEMREC& item = PlaceItem("", "", 0);
  std::memcpy(item.szCommand, command.data(), 128);
  std::memcpy(item.szWorkDir, workDir.data(), 128);
  ASSERT_EQ(item.szCommand[128], '\0');

  // The 127 characters left without the closing backslash, the form in which the path must reach
  // chdir.
  std::string workPath = workDir.substr(0, 127);
  std::string programDir = "C:\\" + std::string(120, 'L');
  EXPECT_EQ(LaunchItem(item.szCommand, 0), 1);
  EXPECT_EQ(Recorded().calls,
            (Calls{"chdrive 4", "chdir \"" + workPath + "\"", "WinExec " + command + " 1"}));

  // Where the work path is no directory, the program's own is made current.
  ResetRecorded();
  // Entered after ResetRecorded, so that the reset cannot drop it, and without the closing
  // backslash, since it has to match the text given to chdir.
  Recorded().missingDirs.insert(workPath);
  EXPECT_EQ(LaunchItem(item.szCommand, 0), 1);
  EXPECT_EQ(Recorded().calls,
            (Calls{"chdrive 4", "chdir \"" + workPath + "\"", "chdir \"" + programDir + "\"",
                   "chdrive 3", "WinExec " + command + " 1"}));
}

// A typed line has no table field behind it, so this checks the other route at the same length: 3
// + 100 + 9 + 16 = 128 characters, which the resize leaves as they are.
TEST_F(LauncherTest, FullTypedLineIsTakenWhole) {
  std::string line = "C:\\" + std::string(100, 'P') + "\\RUN.EXE " + std::string(16, 'a');
  line.resize(128, 'b');
  EXPECT_EQ(LaunchItem(line.c_str(), -1), 1);
  // Two chdir calls, one chdrive and the start. The ASSERT guards the indexes 0 and 3 read below.
  ASSERT_EQ(Recorded().calls.size(), 4u);
  // The first chdir names the directory without its drive, and neither the file name nor the
  // arguments may be left on it.
  EXPECT_EQ(Recorded().calls[0], "chdir \"\\" + std::string(100, 'P') + "\"");
  // The last argument character must still be there, so a buffer one byte too short anywhere on
  // the way would show here.
  EXPECT_EQ(Recorded().calls[3], "WinExec " + line + " 5");
}

}  // namespace
