#include "tests/converter/conversion_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "converter/run_converter.h"
#include "platform/host/drive_map.h"
#include "platform/win/dos.h"
#include "store/tables.h"
#include "tests/converter/recording_message_box.h"

void ConversionDir::SetUp() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/kvconv-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  char real[PATH_MAX];
  ASSERT_NE(::realpath(pattern.c_str(), real), nullptr);
  dir_ = real;
  char cwd[PATH_MAX];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  oldCwd_ = cwd;
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  host::ResetDrives();
  ResetStoreTables();
  RecordedBoxes().clear();
}

void ConversionDir::TearDown() {
  if (!oldCwd_.empty()) (void)::chdir(oldCwd_.c_str());
  host::ResetDrives();
  if (dir_.empty()) return;
  std::error_code error;
  namespace fs = std::filesystem;
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(dir_, error);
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
  return ::lstat(HostPath(name).c_str(), &info) == 0;
}

int ConversionDir::Convert() {
  ResetStoreTables();
  RecordedBoxes().clear();
  return RunConverter();
}
