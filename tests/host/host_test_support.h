// A file tree of its own for each host test, and the process state that host calls change (the
// working directory, the drive variable, the drive map) put back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "tests/support/current_dir.h"
#include "tests/support/temp_dir.h"

namespace hosttest {

// A temporary directory (see TempDir) filled by the test with folders and files.
class TempTree {
 public:
  TempTree();

  const std::string& Root() const { return dir_.Path(); }
  std::string Path(const std::string& relative) const { return dir_.File(relative); }
  void MakeDir(const std::string& relative) const;
  void WriteFile(const std::string& relative, const std::string& text, mode_t mode = 0644) const;

 private:
  TempDir dir_;
};

std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
std::string WorkingDir();

// Keeps the working directory and KELVANTO_DRIVES of the test process and restores them, with
// the drive map, after each test.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Sets KELVANTO_DRIVES (unset for null) and builds the drive map again.
  void UseDrives(const char* drives);

 private:
  // Reset in TearDown, before the trees of derived fixtures are removed.
  std::optional<ScopedCurrentDir> savedDir_;
  std::string savedDrives_;
  bool hadDrives_ = false;
};

}  // namespace hosttest
