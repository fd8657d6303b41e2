#include "dialogs/item_defaults.h"

#include <cstring>

#include "platform/host/desktop_entry.h"
#include "platform/host/drive_map.h"
#include "platform/host/home_dir.h"
#include "platform/win/dos.h"

namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool EndsWithDesktop(const std::string& path) {
  const std::string ending = ".DESKTOP";
  if (path.size() < ending.size()) return false;
  for (std::size_t k = 0; k < ending.size(); ++k) {
    if (UpperAscii(path[path.size() - ending.size() + k]) != ending[k]) return false;
  }
  return true;
}

// A desktop launcher names itself, in the user's language where it says so; its file name is
// often a reversed domain. It starts where its own Path says, else in the item's work path: the
// home directory is proposed, as a desktop starts its launchers there, never the folder of
// launcher files.
bool DesktopEntryDefaults(const std::string& dosPath, ItemDefaults& defaults) {
  if (!EndsWithDesktop(dosPath)) return false;
  std::string hostPath;
  host::DesktopEntry entry;
  if (!host::DosToHost(dosPath, hostPath)) return false;
  host::DesktopFileRead read = host::ReadDesktopFile(hostPath, entry);
  if (read != host::DesktopFileRead::Read && read != host::DesktopFileRead::NotUtf8) return false;
  if (entry.type != "Application" && entry.type != "Link") return false;
  if (!entry.localizedName.empty()) defaults.name = entry.localizedName;
  std::string home = host::HomeDirectory();
  std::string dosHome;
  if (!home.empty() && host::HostToDos(home, dosHome)) {
    if (dosHome.back() != '\\') dosHome += '\\';
    defaults.workPath = dosHome;
  }
  return true;
}

}  // namespace

std::string WithoutQuotes(const char* path) {
  std::string text = path != nullptr ? path : "";
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

ItemDefaults DeriveItemDefaults(const char* programPath) {
  std::string path = WithoutQuotes(programPath);
  PathParts parts;
  SplitPath(path.c_str(), parts);
  ItemDefaults defaults;
  defaults.name = parts.name;
  for (std::size_t k = 1; k < defaults.name.size(); ++k) {
    defaults.name[k] = LowerAscii(defaults.name[k]);
  }
  defaults.workPath = std::string(parts.drive) + parts.dir;
  DesktopEntryDefaults(path, defaults);
  return defaults;
}

void UpperCaseDriveLetter(char* path) {
  char* c = path;
  while (*c == ' ') ++c;
  if (*c == '"') ++c;
  if (c[0] != '\0' && c[1] == ':') c[0] = UpperAscii(c[0]);
}

bool QuotePathWithBlanks(char* path, int size) {
  std::size_t length = std::strlen(path);
  if (std::strchr(path, '"') != nullptr) return false;
  // The blanks that part the words of a command line.
  if (std::strpbrk(path, " \t") == nullptr) return true;
  if (int(length + 3) > size) return false;
  std::memmove(path + 1, path, length);
  path[0] = '"';
  path[length + 1] = '"';
  path[length + 2] = '\0';
  return true;
}
