/*
 * Gives converter tests a directory to work in and one call, Convert, that runs from a reset
 * store, so several runs in one test cannot mix their records or boxes. SetUp stops the test when
 * the directory was not made or entered, which keeps a run from touching another one. The file
 * helpers go by host path, while DosDir gives the name that messages show.
 */
#include "tests/converter/conversion_dir.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "converter/run_converter.h"
#include "platform/win/dos.h"
#include "store/tables.h"
#include "tests/converter/recording_message_box.h"
#include "tests/support/dir_names.h"

void ConversionDir::SetUp() {
  ASSERT_FALSE(dir_.Path().empty());
  cwd_.emplace(dir_.Path());
  ASSERT_TRUE(cwd_->Entered());
  ResetStoreTables();
  RecordedBoxes().clear();
}

void ConversionDir::TearDown() {
  cwd_.reset();
}

std::string ConversionDir::DosDir() const {
  char dir[256];
  return _getcwd(dir, sizeof dir) != nullptr ? dir : "";
}

void ConversionDir::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(HostPath(name), std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good());
}

bool ConversionDir::ReadFile(const std::string& name, std::string& bytes) const {
  std::ifstream in(HostPath(name), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ConversionDir::Exists(const std::string& name) const {
  struct stat info;
  // lstat looks at the name itself, so a dangling link counts as existing.
  return ::lstat(HostPath(name).c_str(), &info) == 0;
}

std::vector<std::string> ConversionDir::Names() const {
  return NamesIn(dir_.Path());
}

int ConversionDir::Convert() {
  ResetStoreTables();
  RecordedBoxes().clear();
  return RunConverter();
}
