// A file tree of its own for each host test, and the process state that host calls change (the
// working directory, the drive variable, the drive map) put back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

namespace hosttest {

// A directory made at run time under $TMPDIR (or /tmp), under its real name so that it compares
// equal to what getcwd reports, removed with everything in it.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  void MakeDir(const std::string& relative) const;
  void WriteFile(const std::string& relative, const std::string& text, mode_t mode = 0644) const;

 private:
  std::string root_;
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
  std::string savedDir_;
  std::string savedDrives_;
  bool hadDrives_ = false;
};

}  // namespace hosttest
