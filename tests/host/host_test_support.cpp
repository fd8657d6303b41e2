#include "tests/host/host_test_support.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "platform/host/drive_map.h"

namespace hosttest {

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return ::remove(path);
}

}  // namespace

TempTree::TempTree() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/kv-host-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp failed under " << pattern;
    return;
  }
  char real[PATH_MAX];
  root_ = ::realpath(pattern.c_str(), real) != nullptr ? real : pattern;
}

TempTree::~TempTree() {
  if (!root_.empty()) ::nftw(root_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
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
  savedDir_ = WorkingDir();
  const char* drives = std::getenv("KELVANTO_DRIVES");
  hadDrives_ = drives != nullptr;
  if (hadDrives_) savedDrives_ = drives;
  UseDrives(nullptr);
}

void HostTest::TearDown() {
  if (!savedDir_.empty()) {
    EXPECT_EQ(::chdir(savedDir_.c_str()), 0);
  }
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
