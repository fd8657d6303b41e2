// A fresh temporary directory made current (for the process and the drives) for each test,
// with fresh store tables and no recorded message boxes.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/current_dir.h"
#include "tests/support/temp_dir.h"

class ConversionDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Host path of a name in the directory.
  std::string HostPath(const std::string& name) const { return dir_.File(name); }
  const std::string& HostDir() const { return dir_.Path(); }
  // The directory's DOS name, as the converter sees it.
  std::string DosDir() const;

  void WriteFile(const std::string& name, const std::string& bytes) const;
  bool ReadFile(const std::string& name, std::string& bytes) const;
  bool Exists(const std::string& name) const;
  // The names in the directory, sorted.
  std::vector<std::string> Names() const;

  // Runs the converter as a fresh process would: zero tables, no boxes shown yet.
  int Convert();

 private:
  TempDir dir_;
  std::optional<ScopedCurrentDir> cwd_;
};
