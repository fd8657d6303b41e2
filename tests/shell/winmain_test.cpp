// The program's entry end to end, headless. Each test runs a second time in a copy of the test
// program placed in a directory of its own, since the store file lives beside the program: the
// copy runs WinMain, the first run checks the files that it left there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/window/core.h"
#include "platform/window/scripted_user.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "shell/winmain.h"
#include "store/store_file.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"
#include "tests/shell/program_copy.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_env.h"
#include "tests/support/store_image.h"
#include "tests/support/temp_dir.h"
#include "values/program_values.h"

namespace {

constexpr HINSTANCE Instance = 0x0100;
constexpr HINSTANCE OtherInstance = 0x0200;
char NoCommandLine[] = "";

class WinMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wincore::ResetCore();
    ResetStoreTables();
    ResetShellValues();
    ResetRecorded();
    RecordBarVisibilityAtStarts();
  }

  void TearDown() override {
    EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
    EXPECT_TRUE(user_.unscriptedBoxes.empty())
        << "unscripted boxes: " << testing::PrintToString(user_.unscriptedBoxes);
    wincore::ResetCore();
    ResetStoreTables();
    ResetShellValues();
  }

  // In the first run: a directory beside the test program, with the store given (if any), in
  // which the copy then runs this test.
  void RunInOwnDirectory(const StoreImage* store = nullptr) {
    dir_ = std::make_unique<TempDir>(ProgramCopyBase());
    ASSERT_FALSE(dir_->Path().empty());
    if (store != nullptr) WriteBytes(dir_->File("KELVANTO.STP"), store->Bytes());
    ExpectCopyPassed(RunCurrentTestAsCopy(dir_->Path()));
  }

  // The copy ran this one test, not none, and it passed.
  static void ExpectCopyPassed(const CopyRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << run.output;
  }

  // What the user does in the copy: Stay On Top toggled, then the bar closed. `bar`, when given,
  // learns the bar's window.
  void ToggleOnTopThenClose(HWND* bar = nullptr) {
    user_.Then([bar] {
      if (bar != nullptr) *bar = hMainWnd;
      SendMessage(hMainWnd, WM_COMMAND, IDM_STAYONTOP, 0);
      PostMessage(hMainWnd, WM_CLOSE, 0, 0);
    });
  }

  // The one box the bar showed, over itself, saying why it keeps nothing.
  void ExpectOneBoxOverBar(HWND bar, const std::string& text) const {
    ASSERT_EQ(user_.messageBoxes.size(), 1u);
    const wincore::ShownMessageBox& box = user_.messageBoxes[0];
    EXPECT_EQ(box.owner, bar);
    EXPECT_EQ(box.caption, "Kelvanto!");
    EXPECT_EQ(box.text, text);
  }

  std::string StorePath() const { return dir_->File("KELVANTO.STP"); }

  wincore::ScriptedUser user_;
  std::unique_ptr<TempDir> dir_;
};

std::string OwnDirInDosForm() {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string dos;
  host::HostToDos(self.parent_path().string(), dos);
  return dos + "\\";
}

std::vector<unsigned char> DefaultStoreBytes() {
  ResetStoreTables();
  SetStoreDefaults();
  const auto* menus = reinterpret_cast<const unsigned char*>(MenuTable);
  const auto* settings = reinterpret_cast<const unsigned char*>(&Settings);
  std::vector<unsigned char> bytes(menus, menus + MenuTableBytes);
  bytes.insert(bytes.end(), settings, settings + SettingsBytes);
  ResetStoreTables();
  return bytes;
}

TEST_F(WinMainTest, SecondInstanceSaysSoAndStops) {
  if (!RunningAsCopy()) {
    RunInOwnDirectory();
    EXPECT_FALSE(FileExists(StorePath()));
    return;
  }

  user_.AnswerNextMessageBox(IDOK);
  EXPECT_EQ(WinMain(Instance, OtherInstance, NoCommandLine, SW_SHOWNORMAL), 0);

  ASSERT_EQ(user_.messageBoxes.size(), 1u);
  const wincore::ShownMessageBox& box = user_.messageBoxes[0];
  EXPECT_EQ(box.owner, 0);
  EXPECT_EQ(box.text, "Kelvanto is already running!");
  EXPECT_EQ(box.caption, "Kelvanto!");
  EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_TRUE(wincore::AllWindows().empty());
  EXPECT_EQ(hMainWnd, 0);
}

// The file a save of process pid writes before it puts it in place.
std::string SaveFileNameOf(pid_t pid) {
  char name[16];
  std::snprintf(name, sizeof name, "KV%06X.$$$", unsigned(pid) * 4u);
  return name;
}

pid_t EndedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A save killed before its rename leaves its file: the next start removes it, but not the file
// of a save still running (this test's first run is alive while the copy starts).
TEST_F(WinMainTest, AStartRemovesTheFilesOfKilledSavesOnly) {
  if (!RunningAsCopy()) {
    dir_ = std::make_unique<TempDir>(ProgramCopyBase());
    ASSERT_FALSE(dir_->Path().empty());
    std::string killed = dir_->File(SaveFileNameOf(EndedProcess()));
    std::string running = dir_->File(SaveFileNameOf(::getpid()));
    WriteBytes(killed, {1, 2, 3});
    WriteBytes(running, {4, 5, 6});
    CopyRun run = RunCurrentTestAsCopy(dir_->Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(FileExists(killed));
    EXPECT_TRUE(FileExists(running));
    return;
  }
  wincore::SetNumTasks(2);
  user_.Then([] { PostMessage(hMainWnd, WM_CLOSE, 0, 0); });
  EXPECT_EQ(WinMain(Instance, 0, NoCommandLine, SW_SHOWNORMAL), 0);
}

TEST_F(WinMainTest, NormalStartCreatesTheStoreShowsTheBarAndEndsOnClose) {
  if (!RunningAsCopy()) {
    RunInOwnDirectory();
    std::vector<unsigned char> file = ReadBytes(StorePath());
    EXPECT_EQ(file.size(), std::size_t(StoreHeaderBytes));
    EXPECT_EQ(WordAt(file, FileOffsetOfInfoBar), 1);
    EXPECT_EQ(file, DefaultStoreBytes());
    return;
  }

  wincore::SetNumTasks(2);  // one other task is enough not to be the shell
  struct {
    bool visible = false;
    RECT rect{};
    bool topmost = true;
    bool acceptsFiles = false;
    std::string className;
    std::string bottomLabel;
    std::string infoBarLabel;
    bool exitOffered = false;
    bool checked = true;
  } seen;
  user_.Then([&seen] {
    const wincore::WindowRecord* bar = wincore::FindWindowRecord(hMainWnd);
    if (bar == nullptr) return;
    seen.visible = IsWindowVisible(hMainWnd) != FALSE;
    seen.rect = bar->rect;
    seen.topmost = bar->topmost;
    seen.acceptsFiles = bar->acceptsFiles;
    seen.className = bar->className;
    seen.bottomLabel = CommandText(IDM_MENUATBOTTOM);
    seen.infoBarLabel = CommandText(IDM_INFOBAR);
    seen.exitOffered = HasCommand(IDM_EXIT);
    seen.checked = IsChecked(IDM_STAYONTOP);
    PostMessage(hMainWnd, WM_CLOSE, 0, 0);
  });
  bool scriptRanOut = false;
  user_.Then([&scriptRanOut] { scriptRanOut = true; });

  EXPECT_EQ(WinMain(Instance, 0, NoCommandLine, SW_SHOWNORMAL), 0);

  EXPECT_FALSE(scriptRanOut);  // the close ended the loop
  EXPECT_EQ(ProgramDir, OwnDirInDosForm());
  EXPECT_EQ(ShellMode, 0);
  EXPECT_TRUE(seen.visible);
  // The menu line and the strip under it: 16 dialog units of 2 pixels each.
  EXPECT_EQ(seen.rect, (RECT{0, 0, 640, 20 + 32}));
  EXPECT_FALSE(seen.topmost);
  EXPECT_FALSE(seen.checked);
  EXPECT_TRUE(seen.acceptsFiles);
  EXPECT_EQ(seen.className, "Kelvanto");
  EXPECT_EQ(seen.bottomLabel, "Menu At Bottom");
  EXPECT_EQ(seen.infoBarLabel, "InfoBar Off");
  EXPECT_TRUE(seen.exitOffered);
  EXPECT_TRUE(Recorded().starts.empty());
  EXPECT_TRUE(user_.messageBoxes.empty());
  EXPECT_TRUE(wincore::AllWindows().empty());
}

TEST_F(WinMainTest, ShellStartRunsTheListHiddenAndStaysOnTopAsStored) {
  if (!RunningAsCopy()) {
    StoreImage store;
    store.settings.fOnTop = 1;
    store.settings.fAtBottom = 1;
    store.settings.fInfoBar = 0;
    store.SetStartup(0, "C:\\APPS\\MAIL.EXE", SW_SHOWMINNOACTIVE);
    store.SetStartup(1, "C:\\APPS\\CLOCK.EXE", SW_SHOW);
    RunInOwnDirectory(&store);
    return;
  }

  wincore::SetNumTasks(1);
  struct {
    bool topmost = false;
    bool checked = false;
    bool exitOffered = true;
    RECT rect{};
    std::string bottomLabel;
    std::string infoBarLabel;
    bool survivedClose = false;
  } seen;
  user_.Then([&seen] {
    const wincore::WindowRecord* bar = wincore::FindWindowRecord(hMainWnd);
    if (bar == nullptr) return;
    seen.topmost = bar->topmost;
    seen.rect = bar->rect;
    seen.checked = IsChecked(IDM_STAYONTOP);
    seen.exitOffered = HasCommand(IDM_EXIT);
    seen.bottomLabel = CommandText(IDM_MENUATBOTTOM);
    seen.infoBarLabel = CommandText(IDM_INFOBAR);
    PostMessage(hMainWnd, WM_CLOSE, 0, 0);
  });
  user_.Then([&seen] { seen.survivedClose = IsWindow(hMainWnd) != FALSE; });

  // Nothing ends a shell's loop but the end of input.
  EXPECT_EQ(WinMain(Instance, 0, NoCommandLine, SW_SHOWNORMAL), 0);

  EXPECT_EQ(ShellMode, 1);
  EXPECT_EQ(StartedCommands(),
            (std::vector<std::string>{"C:\\APPS\\MAIL.EXE", "C:\\APPS\\CLOCK.EXE"}));
  for (const RecordedStart& start : Recorded().starts) EXPECT_FALSE(start.barVisible);
  EXPECT_EQ(Recorded().starts[0].show, UINT(SW_SHOWMINNOACTIVE));
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.checked);
  EXPECT_FALSE(seen.exitOffered);
  EXPECT_EQ(seen.rect, (RECT{0, 460, 640, 480}));  // at the bottom, the menu line alone
  EXPECT_EQ(seen.bottomLabel, "Menu At Top");
  EXPECT_EQ(seen.infoBarLabel, "InfoBar On");
  EXPECT_TRUE(seen.survivedClose);
}

// A directory the copy's user may write: its own when the tests run as root.
void GiveToCopyUser(const std::string& path) {
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(path.c_str(), CopyUserWhenRoot, CopyUserWhenRoot), 0) << path;
  }
}

std::filesystem::perms PermsOf(const std::string& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// A program directory the user may not write (an installed program): the store is made in the
// user's data directory, which is made private, and nothing is written beside the program.
TEST_F(WinMainTest, AnInstalledProgramKeepsItsStoreInTheUsersDataDirectory) {
  if (!RunningAsCopy()) {
    TempDir data;
    GiveToCopyUser(data.Path());
    ScopedEnv home("XDG_DATA_HOME", data.Path());
    // Under the temporary directory, which the copy's user may reach.
    TempDir programDir;
    ExpectCopyPassed(RunCurrentTestAsCopy(programDir.Path(), true));
    EXPECT_TRUE(std::filesystem::is_empty(programDir.Path())) << "written beside the program";
    std::string storeDir = data.File("kelvanto");
    EXPECT_EQ(PermsOf(storeDir), std::filesystem::perms::owner_all);
    std::vector<unsigned char> file = ReadBytes(storeDir + "/KELVANTO.STP");
    ASSERT_EQ(file.size(), std::size_t(StoreHeaderBytes));
    EXPECT_EQ(WordAt(file, FileOffsetOfOnTop), 1) << "the toggle was not kept";
    return;
  }

  wincore::SetNumTasks(2);
  ToggleOnTopThenClose();

  EXPECT_EQ(WinMain(Instance, 0, NoCommandLine, SW_SHOWNORMAL), 0);

  std::string dos;
  ASSERT_TRUE(host::HostToDos(std::string(std::getenv("XDG_DATA_HOME")) + "/kelvanto", dos));
  EXPECT_EQ(std::string(ProgramDir), dos + "\\");
  EXPECT_TRUE(user_.messageBoxes.empty());
}

// Where the bar cannot keep its store, it runs on the defaults, keeps nothing, and says why once,
// over itself: a program directory on no drive, or an installed program whose XDG_DATA_HOME
// names no directory (then no directory is made and nothing is written anywhere).
enum class NoStore { DirOnNoDrive, DataDirMissing };

struct NoStoreCase {
  const char* name;
  NoStore where;
};

class KeepsNothing : public WinMainTest, public testing::WithParamInterface<NoStoreCase> {
 protected:
  // Outside: the environment made, this test run as a copy, and what the copy left looked at.
  void RunCopy() {
    switch (GetParam().where) {
      case NoStore::DirOnNoDrive: {
        TempDir elsewhere;
        {
          ScopedEnv drives("KELVANTO_DRIVES", "C=" + elsewhere.Path());
          RunInOwnDirectory();
        }
        EXPECT_FALSE(FileExists(StorePath()));
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
        break;
      }
      case NoStore::DataDirMissing: {
        TempDir parent;
        GiveToCopyUser(parent.Path());
        ScopedEnv home("XDG_DATA_HOME", parent.File("gone"));
        TempDir programDir;
        ExpectCopyPassed(RunCurrentTestAsCopy(programDir.Path(), true));
        EXPECT_TRUE(std::filesystem::is_empty(programDir.Path())) << "written beside the program";
        EXPECT_TRUE(std::filesystem::is_empty(parent.Path())) << "the data directory was made";
        break;
      }
    }
  }
  // Inside the copy: why the bar keeps nothing.
  static std::string Reason() {
    switch (GetParam().where) {
      case NoStore::DirOnNoDrive:
        return "Kelvanto keeps no changes: its directory has no DOS name (it lies on no "
               "drive).\n" +
               std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
      case NoStore::DataDirMissing:
        return std::string("Kelvanto keeps no changes: the data directory ") +
               std::getenv("XDG_DATA_HOME") + " does not exist.";
    }
    return "";
  }
};

TEST_P(KeepsNothing, AndSaysWhyOnceOverTheBar) {
  if (!RunningAsCopy()) {
    RunCopy();
    return;
  }

  wincore::SetNumTasks(2);
  HWND bar = 0;
  user_.AnswerNextMessageBox(IDOK);
  ToggleOnTopThenClose(&bar);

  EXPECT_EQ(WinMain(Instance, 0, NoCommandLine, SW_SHOWNORMAL), 0);

  EXPECT_STREQ(ProgramDir, "");
  ExpectOneBoxOverBar(bar, Reason());
  EXPECT_EQ(Settings.fOnTop, 1) << "the toggle works, it is only not kept";
}

INSTANTIATE_TEST_SUITE_P(Stores, KeepsNothing,
                         testing::Values(NoStoreCase{"DirOnNoDrive", NoStore::DirOnNoDrive},
                                         NoStoreCase{"DataDirMissing", NoStore::DataDirMissing}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
