// Each test gets its own program directory holding (or not) KELVANTO.STP, and tables that start
// zeroed as at program start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/tables.h"
#include "tests/support/store_image.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"
#include "tests/support/temp_dir.h"

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string StorePath() const { return dir_.File("KELVANTO.STP"); }
  void WriteStore(const std::vector<unsigned char>& bytes) const { WriteBytes(StorePath(), bytes); }
  std::vector<unsigned char> StoreBytes() const { return ReadBytes(StorePath()); }

  TempDir dir_;
};
