// The kvconv program with a display: its closing message is a real window, answered with the
// keyboard, and nothing is printed. Runs its own X server; where Xvfb or xdotool are missing it
// is skipped, except on CI.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/converter/conversion_dir.h"
#include "tests/converter/old_file.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Starts a program with DISPLAY set as given and its standard output (and error) in a file.
// A descriptor handed to the program as its fd 3, or -1 for none.
pid_t Spawn(const std::vector<std::string>& args, const std::string& display,
            const std::string& outputPath, int fd3 = -1) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
  }
  env.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = args;
  std::vector<char*> argv;
  for (auto& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to the limit for the process to end; its exit status, or -1 when it did not end.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG) == pid) return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  if (WaitFor(pid, 5s) == -1) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

class KvconvOnADisplay : public ConversionDir {
 protected:
  void SetUp() override {
    ConversionDir::SetUp();
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
      // CI has them installed; a missing one there is a fault, not a reason to skip.
      const char* ci = std::getenv("CI");
      ASSERT_FALSE(ci != nullptr && std::strcmp(ci, "true") == 0) << "needs Xvfb and xdotool";
      GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    // The server picks a free display and writes its number to fd 3 once it accepts clients.
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    server_ = Spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "800x600x24"},
                    "", HostPath("xvfb.log"), ready[1]);
    ::close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    ASSERT_GT(server_, 0);
    ASSERT_FALSE(number.empty()) << "the X server did not start";
    display_ = ":" + number;
    // The server must take a client before kvconv starts: on one it cannot reach, kvconv rightly
    // prints its message instead of showing it.
    bool answers = false;
    for (int tries = 0; tries < 50 && !answers; ++tries) {
      answers = Xdotool({"getdisplaygeometry"});
      if (!answers) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(answers) << "the X server takes no client";
  }

  void TearDown() override {
    Stop(server_);
    ConversionDir::TearDown();
  }

  // Runs xdotool on the test's display; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    pid_t pid = Spawn(all, display_, HostPath("xdotool.log"));
    return pid > 0 && WaitFor(pid, 10s) == 0;
  }

  std::string display_;
  pid_t server_ = -1;
};

TEST_F(KvconvOnADisplay, ShowsTheMessageInAWindowAndEndsOnEnter) {
  OldFile file;
  file.menus = {{"Tools", {{"A", "c:\\a\\a.exe", "C:\\A\\"}}}};
  WriteFile("KELVANTO.INI", IniText(file));

  pid_t program = Spawn({KVCONV_PATH}, display_, HostPath("kvconv.out"));
  ASSERT_GT(program, 0);

  bool shown = false;
  for (int tries = 0; tries < 100 && !shown; ++tries) {
    shown = Xdotool({"search", "--name", "Kelvanto II Converter"});
    if (!shown) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(shown) << "no window titled with the caption";
  // The store is complete before the message is shown.
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, ExpectedStore(file));

  // OK is the default button. The window is gone before the key is released, so xdotool's own
  // status is of no account; the program's is. A key sent while the window is still being
  // mapped on a busy machine can be lost, so it is sent again until the program ends.
  int status = -1;
  for (int tries = 0; tries < 20 && status == -1; ++tries) {
    Xdotool({"search", "--onlyvisible", "--name", "Kelvanto II Converter", "key", "--window", "%1",
             "Return"});
    status = WaitFor(program, 500ms);
  }
  if (status == -1) Stop(program);
  EXPECT_EQ(status, 0);

  std::string printed;
  ASSERT_TRUE(ReadFile("kvconv.out", printed));
  EXPECT_EQ(printed, "");
}

}  // namespace
