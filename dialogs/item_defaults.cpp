#include "dialogs/item_defaults.h"

#include <cstring>

#include "platform/host/desktop_entry.h"
#include "platform/host/drive_map.h"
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

// A desktop launcher names itself; its file name is often a reversed domain.
bool DesktopEntryName(const std::string& dosPath, std::string& name) {
  if (!EndsWithDesktop(dosPath)) return false;
  std::string hostPath;
  host::DesktopEntry entry;
  if (!host::DosToHost(dosPath, hostPath) || !host::ReadDesktopEntry(hostPath, entry)) {
    return false;
  }
  if (entry.name.empty()) return false;
  name = entry.name;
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
  DesktopEntryName(path, defaults.name);
  defaults.workPath = std::string(parts.drive) + parts.dir;
  return defaults;
}

void UpperCaseProgramWord(char* commandLine) {
  char* c = commandLine;
  while (*c == ' ') ++c;
  if (*c == '"') {
    for (++c; *c != '\0' && *c != '"'; ++c) *c = UpperAscii(*c);
    return;
  }
  for (; *c != '\0' && *c != ' '; ++c) *c = UpperAscii(*c);
}

bool QuotePathWithBlanks(char* path, int size) {
  std::size_t length = std::strlen(path);
  if (std::strchr(path, ' ') == nullptr || path[0] == '"') return true;
  if (int(length + 3) > size) return false;
  std::memmove(path + 1, path, length);
  path[0] = '"';
  path[length + 1] = '"';
  path[length + 2] = '\0';
  return true;
}
