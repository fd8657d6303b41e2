/*
 * Creates a uniquely named directory under a chosen base, resolves it to its real path, and
 * deletes the tree on destruction.
 */
#include "tests/support/temp_dir.h"

#include <limits.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string TempBase() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && base[0] != '\0' ? base : "/tmp";
}

std::string MakeDirUnder(const std::string& base) {
  std::string pattern = base + "/kvtest-XXXXXX";
  // mkdtemp fills in the X's inside pattern itself; the empty result on failure makes the
  // destructor do nothing.
  if (::mkdtemp(pattern.data()) == nullptr) return "";
  char real[PATH_MAX];
  // Resolves symbolic links in the base, falling back to the name as made.
  return ::realpath(pattern.c_str(), real) != nullptr ? std::string(real) : pattern;
}

}  // namespace

TempDir::TempDir() : path_(MakeDirUnder(TempBase())) {}

TempDir::TempDir(const std::string& base) : path_(MakeDirUnder(base)) {}

TempDir::~TempDir() {
  if (path_.empty()) return;
  namespace fs = std::filesystem;
  // Cleanup errors are dropped, since a destructor should not throw.
  std::error_code ignored;
  // Tests may leave the directory read-only; its entries could not be removed then.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}
