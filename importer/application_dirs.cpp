/*
 * Builds the ordered list of data directories from the user's and the system's settings, and turns
 * each into its applications folder. The functions ending in For depend on their arguments alone;
 * the other two feed them the environment and the home directory. Order is precedence, so nothing
 * here may sort the list.
 */
#include "importer/application_dirs.h"

#include <cstdlib>
#include <string_view>

#include "platform/host/home_dir.h"

namespace {

bool IsSet(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// Trailing slashes go before the comparison, so "/usr/share/" and "/usr/share" count once, at the
// earlier place.
void AddFolder(std::string_view dataDir, std::vector<std::string>& dirs) {
  if (dataDir.empty() || dataDir.front() != '/') return;
  while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.remove_suffix(1);
  std::string dir(dataDir);
  for (const std::string& known : dirs) {
    if (known == dir) return;
  }
  dirs.push_back(dir);
}

}  // namespace

std::vector<std::string> DataDirsFor(const char* dataHome, const char* dataDirs, const char* home) {
  std::vector<std::string> dirs;
  if (IsSet(dataHome) && dataHome[0] == '/') {
    AddFolder(dataHome, dirs);
  } else if (IsSet(home)) {
    // A relative dataHome ends up here too, treated like an unset one.
    AddFolder(std::string(home) + "/.local/share", dirs);
  }
  std::string_view list = IsSet(dataDirs) ? dataDirs : "/usr/local/share/:/usr/share/";
  while (true) {
    std::size_t colon = list.find(':');
    // With no colon left, substr(0, npos) is the whole remainder, so the last element is still
    // added.
    AddFolder(list.substr(0, colon), dirs);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return dirs;
}

std::vector<std::string> ApplicationDirsFor(const char* dataHome, const char* dataDirs,
                                            const char* home) {
  std::vector<std::string> dirs = DataDirsFor(dataHome, dataDirs, home);
  for (std::string& dir : dirs) dir += dir == "/" ? "applications" : "/applications";
  return dirs;
}

std::vector<std::string> DataDirs() {
  return DataDirsFor(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                     host::HomeDirectory().c_str());
}

std::vector<std::string> ApplicationDirs() {
  return ApplicationDirsFor(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                            host::HomeDirectory().c_str());
}
