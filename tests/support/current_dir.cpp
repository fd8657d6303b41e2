/*
 * Remembers the working directory, optionally enters another, and returns at the end, resetting
 * the drive map after each move.
 */
#include "tests/support/current_dir.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include "platform/host/drive_map.h"

namespace {

std::string WorkingDir() {
  char dir[PATH_MAX];
  return ::getcwd(dir, sizeof dir) != nullptr ? dir : "";
}

}  // namespace

ScopedCurrentDir::ScopedCurrentDir() : saved_(WorkingDir()), entered_(!saved_.empty()) {}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir) : saved_(WorkingDir()) {
  // When the old directory is unknown the process stays put, since it could not be taken back.
  entered_ = !saved_.empty() && ::chdir(dir.c_str()) == 0;
  host::ResetDrives();
}

ScopedCurrentDir::~ScopedCurrentDir() {
  if (!saved_.empty()) {
    EXPECT_EQ(::chdir(saved_.c_str()), 0) << saved_;
  }
  host::ResetDrives();
}
