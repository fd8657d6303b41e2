/*
 * Lists a directory through the error_code overload, so a failed open yields no names, and sorts
 * because directory order is unspecified.
 */
#include "tests/support/dir_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
