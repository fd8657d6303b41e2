/*
 * Extracts the icon theme name from two kinds of settings. IconThemeOfXSettings walks the binary
 * property one setting after another with a Reader that checks bounds on each step, and
 * IconThemeOfGtkSettings tries text files in turn through FromFile and ValueOf until one yields a
 * name. Malformed or unreadable input ends as an empty string.
 */
#include "platform/icons/icon_theme_name.h"

#include <cstdint>
#include <cstring>

#include "platform/host/bounded_read.h"

namespace icons {

namespace {

constexpr std::size_t MostSettingsBytes = 1 << 16;
constexpr const char* ThemeKey = "gtk-icon-theme-name";

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.pop_back();
  std::size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos ? "" : text.substr(first);
}

// key = value, or key = "value" in gtkrc's form.
std::string ValueOf(const std::string& text, bool inSettingsGroup) {
  std::string value;
  bool inGroup = !inSettingsGroup;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inGroup = !inSettingsGroup || line == "[Settings]";
      continue;
    }
    std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string::npos || Trimmed(line.substr(0, equals)) != ThemeKey)
      continue;
    value = Trimmed(line.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::string FromFile(const std::string& path, bool inSettingsGroup) {
  std::string text;
  if (host::ReadRegularFile(path, MostSettingsBytes, text) != host::FileRead::Read) return "";
  return ValueOf(text, inSettingsGroup);
}

// A cursor over bytes it does not own, so the string must outlive it. A read or skip that would
// pass the end returns false and leaves the position where it was.
struct Reader {
  const std::string& bytes;
  std::size_t at = 0;
  bool bigEndian = false;
  bool Card(int width, std::uint32_t& value) {
    if (at + width > bytes.size()) return false;
    value = 0;
    for (int k = 0; k < width; ++k) {
      // Takes the most significant byte first in either order: the bytes 34 12 (hex) read as 1234
      // when little-endian and as 3412 when big-endian.
      std::uint32_t byte = std::uint8_t(bytes[at + (bigEndian ? k : width - 1 - k)]);
      value = value << 8 | byte;
    }
    at += width;
    return true;
  }
  bool Skip(std::size_t n) {
    if (at + n > bytes.size()) return false;
    at += n;
    return true;
  }
};

// Rounds up to a multiple of four, as names and strings are padded in the property: a name of 17
// bytes takes 20, one of 4 stays 4.
std::size_t Padded(std::size_t n) {
  return (n + 3) & ~std::size_t(3);
}

}  // namespace

std::string IconThemeOfXSettings(const std::string& bytes) {
  if (bytes.size() < 12) return "";
  Reader reader{bytes, 0, bytes[0] != 0};
  std::uint32_t serial = 0, count = 0;
  if (!reader.Skip(4) || !reader.Card(4, serial) || !reader.Card(4, count)) return "";
  // count comes from the data, but each round consumes bytes or returns, so an exaggerated count
  // stops at the end of the property.
  for (std::uint32_t k = 0; k < count; ++k) {
    std::uint32_t type = 0, nameLength = 0, lastChange = 0;
    if (!reader.Card(1, type) || !reader.Skip(1) || !reader.Card(2, nameLength)) return "";
    std::size_t nameAt = reader.at;
    if (!reader.Skip(Padded(nameLength)) || !reader.Card(4, lastChange)) return "";
    // The successful Skip above proves that the name lies within bytes; the padding is left out of
    // it.
    std::string name = bytes.substr(nameAt, nameLength);
    switch (type) {
      case 0: {  // an integer
        std::uint32_t ignored = 0;
        if (!reader.Card(4, ignored)) return "";
        break;
      }
      case 1: {  // a string
        std::uint32_t length = 0;
        if (!reader.Card(4, length)) return "";
        std::size_t valueAt = reader.at;
        if (!reader.Skip(Padded(length))) return "";
        if (name == "Net/IconThemeName") return bytes.substr(valueAt, length);
        break;
      }
      case 2:  // a colour
        if (!reader.Skip(8)) return "";
        break;
      // The length of an unknown type's value is unknown, so the next setting cannot be located.
      default:
        return "";
    }
  }
  return "";
}

std::string IconThemeOfGtkSettings(const char* home, const char* configHome) {
  std::string config;
  if (configHome != nullptr && configHome[0] == '/') {
    config = configHome;
  } else if (home != nullptr && home[0] != '\0') {
    config = std::string(home) + "/.config";
  }
  if (!config.empty()) {
    for (const char* version : {"gtk-3.0", "gtk-4.0"}) {
      std::string name = FromFile(config + "/" + version + "/settings.ini", true);
      // A file that is there but names no theme counts like a missing one, and the search goes on.
      if (!name.empty()) return name;
    }
  }
  if (home == nullptr || home[0] == '\0') return "";
  return FromFile(std::string(home) + "/.gtkrc-2.0", false);
}

}  // namespace icons
