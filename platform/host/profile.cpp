// Private settings files ("INI" files) read the way users' old files expect: names matched
// without regard to case, the first of duplicate sections and keys taken, blanks around names
// and values dropped, a value in double quotes taken without them, lines ended by LF, CR LF or
// CR alone, a UTF-8 byte-order mark at the start skipped. Only a regular file of at most
// MaxSettingsFileBytes is read. The last file read is held in memory, taken apart once, and
// served to every call until the file changes.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/host/bounded_read.h"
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

std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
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

// A bare name lives in the process's working directory; its case need not match on the host,
// as long as only one name there matches it.
std::string BareNameOnHost(const char* name) {
  struct stat info;
  if (::lstat(name, &info) == 0) return name;
  std::string found = name;
  int matches = 0;
  if (DIR* dir = ::opendir(".")) {
    while (dirent* entry = ::readdir(dir)) {
      if (SameName(entry->d_name, name) && ++matches == 1) found = entry->d_name;
    }
    ::closedir(dir);
  }
  return matches == 1 ? found : name;
}

bool HostNameOf(const char* fileName, std::string& hostPath) {
  if (fileName == nullptr || fileName[0] == '\0') return false;
  if (IsBareName(fileName)) {
    hostPath = BareNameOnHost(fileName);
    return true;
  }
  return host::DosToHost(fileName, hostPath);
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

using Keys = std::unordered_map<std::string, std::string_view>;

// The file as last read, taken apart: the first section of each name with the first value of
// each of its keys, both by their names in capitals.
struct HeldFile {
  std::string hostPath;
  struct stat identity {};
  // The file's last change lies before the moment it was read, so any later change gives it
  // another change time. A file changed within the clock tick of its reading is read again.
  bool settled = false;
  std::string text;
  std::unordered_map<std::string, Keys> sections;

  bool Matches(const std::string& path, const struct stat& now) const {
    return settled && path == hostPath && now.st_dev == identity.st_dev &&
           now.st_ino == identity.st_ino && now.st_size == identity.st_size &&
           SameTime(now.st_mtim, identity.st_mtim) && SameTime(now.st_ctim, identity.st_ctim);
  }
};

HeldFile Held;

// Takes the next line off the front of rest; LF, CR LF and CR alone end a line.
std::string_view NextLine(std::string_view& rest) {
  size_t end = rest.find_first_of("\r\n");
  std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
  }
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

// Comment lines and lines without '=' are skipped; so are keys before the first section and
// every line of a later section of a name already seen.
void TakeApart(HeldFile& held) {
  std::string_view rest = held.text;
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (rest.substr(0, ByteOrderMark.size()) == ByteOrderMark)
    rest.remove_prefix(ByteOrderMark.size());
  Keys* current = nullptr;
  while (!rest.empty()) {
    std::string_view line = Trimmed(NextLine(rest));
    std::string_view name;
    if (SectionHeader(line, name)) {
      auto [where, isNew] = held.sections.try_emplace(UpperName(name));
      current = isNew ? &where->second : nullptr;
      continue;
    }
    if (current == nullptr || line.empty() || line.front() == ';') continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    current->try_emplace(UpperName(Trimmed(line.substr(0, equals))),
                         WithoutQuotes(Trimmed(line.substr(equals + 1))));
  }
}

// The file taken apart, from memory while it is unchanged; null when it cannot be read.
const HeldFile* SettingsFile(const char* fileName) {
  std::string hostPath;
  if (!HostNameOf(fileName, hostPath)) return nullptr;
  struct stat now;
  if (::stat(hostPath.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return nullptr;
  if (Held.Matches(hostPath, now)) return &Held;

  timespec readAt{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &readAt);
  Held = HeldFile{};
  if (host::ReadRegularFile(hostPath, std::size_t(MaxSettingsFileBytes), Held.text,
                            &Held.identity) != host::FileRead::Read) {
    Held = HeldFile{};
    return nullptr;
  }
  Held.hostPath = hostPath;
  Held.settled = Before(Held.identity.st_ctim, readAt);
  TakeApart(Held);
  return &Held;
}

// The value as the caller gets it, or nothing when anything is missing.
bool LookUp(const char* section, const char* key, const char* fileName, std::string_view& value) {
  if (section == nullptr || key == nullptr) return false;
  const HeldFile* file = SettingsFile(fileName);
  if (file == nullptr) return false;
  auto keys = file->sections.find(UpperName(section));
  if (keys == file->sections.end()) return false;
  auto found = keys->second.find(UpperName(key));
  if (found == keys->second.end()) return false;
  value = found->second;
  return true;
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
  std::string_view value;
  int result = defaultValue;
  if (LookUp(section, key, fileName, value) && ParseInteger(value, result)) {
    return UINT(result);
  }
  return UINT(defaultValue);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, char* buffer, int size,
                            LPCSTR fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  if (key == nullptr && section != nullptr) {
    if (const HeldFile* file = SettingsFile(fileName)) {
      auto keys = file->sections.find(UpperName(section));
      if (keys != file->sections.end()) {
        std::string list;
        for (const auto& [name, ignored] : keys->second) list += name + '\0';
        // A list too long is cut to fit, and still ends in two NULs.
        if (list.size() + 1 > std::size_t(size)) {
          if (size < 2) return 0;
          std::memcpy(buffer, list.data(), std::size_t(size - 2));
          buffer[size - 2] = '\0';
          buffer[size - 1] = '\0';
          return size - 2;
        }
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return int(list.size());
      }
    }
  }
  std::string_view value;
  if (!LookUp(section, key, fileName, value)) {
    value = defaultValue != nullptr ? defaultValue : "";
  }
  // A NUL in a damaged file ends the string there.
  size_t length = std::min(value.size(), size_t(size - 1));
  length = ::strnlen(value.data(), length);
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return int(length);
}
