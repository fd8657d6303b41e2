// Private settings files ("INI" files) read the way users' old files expect: names matched
// without regard to case, the first of duplicate sections and keys taken, blanks around names
// and values dropped, a value in double quotes taken without them. The file is read whole at
// every call, so lines of any length and any bytes are taken apart inside one buffer.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

bool IsBareName(const char* name) {
  return std::strpbrk(name, ":\\/") == nullptr;
}

// A bare name lives in the process's working directory; its case need not match on the host.
std::string BareNameOnHost(const char* name) {
  std::FILE* exact = std::fopen(name, "rb");
  if (exact != nullptr) {
    std::fclose(exact);
    return name;
  }
  std::string found = name;
  if (DIR* dir = ::opendir(".")) {
    while (dirent* entry = ::readdir(dir)) {
      if (SameName(entry->d_name, name)) {
        found = entry->d_name;
        break;
      }
    }
    ::closedir(dir);
  }
  return found;
}

bool HostNameOf(const char* fileName, std::string& hostPath) {
  if (fileName == nullptr || fileName[0] == '\0') return false;
  if (IsBareName(fileName)) {
    hostPath = BareNameOnHost(fileName);
    return true;
  }
  return host::DosToHost(fileName, hostPath);
}

bool ReadWholeFile(const char* fileName, std::string& text) {
  std::string hostPath;
  if (!HostNameOf(fileName, hostPath)) return false;
  std::FILE* file = std::fopen(hostPath.c_str(), "rb");
  if (file == nullptr) return false;
  char chunk[16384];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  std::fclose(file);
  return true;
}

// Takes the next line off the front of rest.
std::string_view NextLine(std::string_view& rest) {
  size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

// The name of a section header "[name]" (to the first ']', or the line's end without one).
bool SectionHeader(std::string_view line, std::string_view& name) {
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  name = Trimmed(line.substr(0, line.find(']')));
  return true;
}

std::string_view WithoutQuotes(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value;
}

// Finds the value of the key in the first section of that name. Comment lines and lines
// without '=' are skipped; so are keys before the first section.
bool FindValue(std::string_view text, const char* section, const char* key,
               std::string_view& value) {
  enum class Where { Before, Inside, After } where = Where::Before;
  std::string_view rest = text;
  while (!rest.empty() && where != Where::After) {
    std::string_view line = Trimmed(NextLine(rest));
    std::string_view name;
    if (SectionHeader(line, name)) {
      if (where == Where::Inside)
        where = Where::After;
      else if (SameName(name, section))
        where = Where::Inside;
      continue;
    }
    if (where != Where::Inside || line.empty() || line.front() == ';') continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!SameName(Trimmed(line.substr(0, equals)), key)) continue;
    value = WithoutQuotes(Trimmed(line.substr(equals + 1)));
    return true;
  }
  return false;
}

// The value as the caller gets it: the file's text, or nothing when anything is missing.
bool LookUp(const char* section, const char* key, const char* fileName, std::string& text,
            std::string_view& value) {
  if (section == nullptr || key == nullptr) return false;
  if (!ReadWholeFile(fileName, text)) return false;
  return FindValue(text, section, key, value);
}

// Leading decimal digits with an optional sign; false when there are none. Saturates instead
// of overflowing.
bool ParseInteger(std::string_view text, int& result) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  constexpr long long Limit = 2147483647LL;
  long long magnitude = 0;
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    magnitude = magnitude * 10 + (text[digits] - '0');
    if (magnitude > Limit + 1) magnitude = Limit + 1;
    ++digits;
  }
  if (digits == 0) return false;
  if (!negative && magnitude > Limit) magnitude = Limit;
  result = int(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  std::string text;
  std::string_view value;
  int result = defaultValue;
  if (LookUp(section, key, fileName, text, value) && ParseInteger(value, result)) {
    return UINT(result);
  }
  return UINT(defaultValue);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, char* buffer, int size,
                            LPCSTR fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  std::string text;
  std::string_view value;
  if (!LookUp(section, key, fileName, text, value)) {
    value = defaultValue != nullptr ? defaultValue : "";
  }
  // A NUL in a damaged file ends the string there.
  size_t length = std::min(value.size(), size_t(size - 1));
  length = ::strnlen(value.data(), length);
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return int(length);
}
