/*
 * Fills a temporary directory with files for host tests and brackets a test with the saving and
 * restoring of process state. SetUp records the state that TearDown puts back, so a fixture
 * overriding either has to call it. Changes of the drive variable go through UseDrives, which
 * resets the drive map afterwards so that the two agree.
 */
#include "tests/host/host_test_support.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "platform/host/drive_map.h"

namespace hosttest {

TempTree::TempTree() {
  if (dir_.Path().empty()) ADD_FAILURE() << "no temporary directory could be made";
}

void TempTree::MakeDir(const std::string& relative) const {
  ASSERT_EQ(::mkdir(Path(relative).c_str(), 0755), 0) << relative;
}

void TempTree::WriteFile(const std::string& relative, const std::string& text, mode_t mode) const {
  std::string path = Path(relative);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
  }
  // Set after the stream has closed, so that a mode such as 0444 cannot hinder the writing, and
  // whatever the umask is.
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::string WorkingDir() {
  char dir[PATH_MAX];
  return ::getcwd(dir, sizeof dir) != nullptr ? dir : "";
}

void HostTest::SetUp() {
  savedDir_.emplace();
  const char* drives = std::getenv("KELVANTO_DRIVES");
  hadDrives_ = drives != nullptr;
  // Copied, because changing the variable may invalidate the pointer from getenv.
  if (hadDrives_) savedDrives_ = drives;
  UseDrives(nullptr);
}

void HostTest::TearDown() {
  savedDir_.reset();
  UseDrives(hadDrives_ ? savedDrives_.c_str() : nullptr);
}

void HostTest::UseDrives(const char* drives) {
  if (drives != nullptr) {
    ::setenv("KELVANTO_DRIVES", drives, 1);
  } else {
    ::unsetenv("KELVANTO_DRIVES");
  }
  host::ResetDrives();
}

}  // namespace hosttest
