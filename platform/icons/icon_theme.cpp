/*
 * Turns an icon name into a file path by walking themes on disk. Find tries the user's theme, then
 * the fallback theme, then the pixmaps folders; FindInTheme goes through a theme and its parents,
 * Load parses a theme's index and LookUp picks the best subfolder. Parsed themes and folder
 * listings are kept for the life of the object, failures included, so files installed later in a
 * folder already listed are not seen. Even a lookup changes these caches, so one object must not
 * be used by two threads at once.
 */
#include "platform/icons/icon_theme.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/host/bounded_read.h"
#include "platform/host/home_dir.h"

namespace icons {

namespace {

constexpr const char* Extensions[] = {".png", ".svg"};
constexpr const char* FallbackTheme = "hicolor";
constexpr std::size_t MostIndexBytes = 1 << 20;

bool IsSet(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// Parts are trimmed of blanks and of a trailing carriage return, and empty ones are dropped: "a,
// b,,c" gives a, b and c. Callers rely on this when they take front() of a part without a check.
std::vector<std::string> Split(std::string_view list, char separator) {
  std::vector<std::string> parts;
  while (true) {
    std::size_t at = list.find(separator);
    std::string_view part = list.substr(0, at);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r'))
      part.remove_suffix(1);
    if (!part.empty()) parts.emplace_back(part);
    if (at == std::string_view::npos) break;
    list.remove_prefix(at + 1);
  }
  return parts;
}

// Ignores case, and wants at least one character before the ending, so a file named just ".png"
// does not match and stripping the ending never leaves an empty name.
bool EndsWith(const std::string& text, const char* end) {
  std::size_t length = std::string_view(end).size();
  return text.size() > length && ::strcasecmp(text.c_str() + text.size() - length, end) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The groups of an index.theme, each a map of its keys.
using Groups = std::map<std::string, std::map<std::string, std::string>>;

// Keys before the first group heading are dropped, and a heading that comes twice goes on filling
// the same group. Lines arrive trimmed from Split, so the last character of a heading can be
// tested directly.
Groups ParseIndex(const std::string& text) {
  Groups groups;
  std::map<std::string, std::string>* group = nullptr;
  for (const std::string& raw : Split(text, '\n')) {
    if (raw.front() == '#') continue;
    if (raw.front() == '[' && raw.back() == ']') {
      group = &groups[raw.substr(1, raw.size() - 2)];
      continue;
    }
    std::size_t equals = raw.find('=');
    if (group == nullptr || equals == std::string::npos) continue;
    std::string key = raw.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::string value = raw.substr(equals + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    // emplace leaves an existing entry alone, so the first of two equal keys wins.
    group->emplace(key, value);
  }
  return groups;
}

// Accepts 1 to 4095; a missing key, text without a leading number, zero, a negative or a larger
// number gives the fallback. Digits followed by other text count, so "48px" is 48.
int Number(const std::map<std::string, std::string>& keys, const char* key, int fallback) {
  auto found = keys.find(key);
  if (found == keys.end()) return fallback;
  char* end = nullptr;
  long value = std::strtol(found->second.c_str(), &end, 10);
  return end != found->second.c_str() && value > 0 && value < 4096 ? int(value) : fallback;
}

}  // namespace

// A theme's subfolders with the sizes their icons are for.
struct IconTheme::Theme {
  enum class Kind { Fixed, Scalable, Threshold };
  struct Dir {
    std::string name;
    Kind kind = Kind::Threshold;
    int size = 0, minSize = 0, maxSize = 0, threshold = 2;
    bool Matches(int wanted) const {
      switch (kind) {
        case Kind::Fixed:
          return wanted == size;
        case Kind::Scalable:
          return wanted >= minSize && wanted <= maxSize;
        case Kind::Threshold:
          return wanted >= size - threshold && wanted <= size + threshold;
      }
      return false;
    }
    // How many pixels the wanted size lies outside the range the folder serves, 0 when inside. A
    // Threshold folder of size 48 with threshold 2 serves 46 to 50, so a wish for 32 is 14 away,
    // while a Fixed folder of 24 is 8 away and is nearer.
    int Distance(int wanted) const {
      int low = kind == Kind::Scalable    ? minSize
                : kind == Kind::Threshold ? size - threshold
                                          : size;
      int high = kind == Kind::Scalable    ? maxSize
                 : kind == Kind::Threshold ? size + threshold
                                           : size;
      if (wanted < low) return low - wanted;
      if (wanted > high) return wanted - high;
      return 0;
    }
  };
  std::string name;
  std::vector<std::string> parents;
  std::vector<Dir> dirs;
};

// The order of the result is the order of search. With home "/h" and both variables unset, the
// bases are /h/.icons, /h/.local/share/icons, /usr/local/share/icons and /usr/share/icons. A
// relative dataHome counts as unset, and relative entries of dataDirs are skipped.
ThemeDirs ThemeDirsFor(const char* home, const char* dataHome, const char* dataDirs) {
  ThemeDirs dirs;
  std::vector<std::string> data;
  if (IsSet(dataHome) && dataHome[0] == '/') {
    data.push_back(dataHome);
  } else if (IsSet(home)) {
    data.push_back(std::string(home) + "/.local/share");
  }
  for (std::string& dir : Split(IsSet(dataDirs) ? dataDirs : "/usr/local/share:/usr/share", ':'))
    if (dir.front() == '/') data.push_back(std::move(dir));
  if (IsSet(home)) dirs.bases.push_back(std::string(home) + "/.icons");
  for (std::string dir : data) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    dirs.bases.push_back(dir + "/icons");
    dirs.pixmaps.push_back(dir + "/pixmaps");
  }
  return dirs;
}

ThemeDirs UsersThemeDirs() {
  return ThemeDirsFor(host::HomeDirectory().c_str(), std::getenv("XDG_DATA_HOME"),
                      std::getenv("XDG_DATA_DIRS"));
}

IconTheme::IconTheme(ThemeDirs dirs, std::string userTheme)
    : dirs_(std::move(dirs)), userTheme_(std::move(userTheme)) {}

IconTheme::~IconTheme() = default;

// A theme is the index.theme of the first base folder that has one.
const IconTheme::Theme* IconTheme::Load(const std::string& name) {
  auto found = themes_.find(name);
  if (found != themes_.end()) return found->second.get();
  // The empty entry is made before anything is read, so a theme that is refused or not found is
  // remembered as null and its index is not sought again. Map references stay valid while other
  // themes are added.
  std::unique_ptr<Theme>& theme = themes_[name];
  // The name becomes a path component below, so names that would lead out of the base folder are
  // refused.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return nullptr;
  for (const std::string& base : dirs_.bases) {
    std::string text;
    if (host::ReadRegularFile(base + "/" + name + "/index.theme", MostIndexBytes, text) !=
        host::FileRead::Read)
      continue;
    Groups groups = ParseIndex(text);
    // An index without this group gets an empty one here, which gives a theme with neither parents
    // nor folders.
    auto& main = groups["Icon Theme"];
    theme = std::make_unique<Theme>();
    theme->name = name;
    theme->parents = Split(main["Inherits"], ',');
    for (const std::string& dirName : Split(main["Directories"], ',')) {
      auto group = groups.find(dirName);
      // A folder that is listed but has no group of its own, or has no usable size, cannot be
      // matched and is left out.
      if (group == groups.end()) continue;
      const auto& keys = group->second;
      Theme::Dir dir;
      dir.name = dirName;
      dir.size = Number(keys, "Size", 0);
      if (dir.size == 0) continue;
      // Icons drawn for a larger scale are for other screens than this one's.
      if (Number(keys, "Scale", 1) != 1) continue;
      auto type = keys.find("Type");
      std::string kind = type != keys.end() ? type->second : "Threshold";
      dir.kind = kind == "Fixed"      ? Theme::Kind::Fixed
                 : kind == "Scalable" ? Theme::Kind::Scalable
                                      : Theme::Kind::Threshold;
      dir.minSize = Number(keys, "MinSize", dir.size);
      dir.maxSize = Number(keys, "MaxSize", dir.size);
      dir.threshold = Number(keys, "Threshold", 2);
      theme->dirs.push_back(dir);
    }
    break;
  }
  return theme.get();
}

// Reads a folder once and answers from the set of its names afterwards, so trying many names and
// extensions costs one directory read. A folder that cannot be opened is kept as an empty set.
bool IconTheme::Holds(const std::string& dir, const std::string& file) {
  auto found = listings_.find(dir);
  if (found == listings_.end()) {
    std::set<std::string>& names = listings_[dir];
    if (DIR* listing = ::opendir(dir.c_str())) {
      while (dirent* entry = ::readdir(listing)) names.insert(entry->d_name);
      ::closedir(listing);
    }
    found = listings_.find(dir);
  }
  return found->second.count(file) != 0;
}

// The first pass takes a folder that serves the size, in index order, then by base folder, with
// PNG before SVG. Only when none of those holds the icon does the second pass look for the nearest
// size.
std::string IconTheme::LookUp(const Theme& theme, const std::string& name, int size) {
  for (const Theme::Dir& dir : theme.dirs) {
    if (!dir.Matches(size)) continue;
    for (const std::string& base : dirs_.bases) {
      std::string folder = base + "/" + theme.name + "/" + dir.name;
      for (const char* extension : Extensions) {
        if (Holds(folder, name + extension)) return folder + "/" + name + extension;
      }
    }
  }
  std::string closest;
  int distance = INT_MAX;
  for (const Theme::Dir& dir : theme.dirs) {
    int d = dir.Distance(size);
    // Folders no nearer than the best hit are passed over before their listings are read; on a tie
    // the earlier folder stays.
    if (d >= distance) continue;
    for (const std::string& base : dirs_.bases) {
      std::string folder = base + "/" + theme.name + "/" + dir.name;
      for (const char* extension : Extensions) {
        // distance drops to d at the first hit, so later bases and extensions of the same folder
        // cannot replace it.
        if (d < distance && Holds(folder, name + extension)) {
          closest = folder + "/" + name + extension;
          distance = d;
        }
      }
    }
  }
  return closest;
}

std::string IconTheme::FindInTheme(const std::string& themeName, const std::string& name, int size,
                                   std::set<std::string>& seen) {
  // Themes may inherit each other in a circle; a name already visited ends that branch, which
  // bounds the recursion.
  if (!seen.insert(themeName).second) return "";
  const Theme* theme = Load(themeName);
  if (theme == nullptr) return "";
  std::string file = LookUp(*theme, name, size);
  if (!file.empty()) return file;
  // Parents are searched depth first, so the whole ancestry of the first parent comes before the
  // second parent.
  for (const std::string& parent : theme->parents) {
    file = FindInTheme(parent, name, size, seen);
    if (!file.empty()) return file;
  }
  return "";
}

std::string IconTheme::Find(const std::string& icon, int size) {
  if (icon.empty()) return "";
  if (icon.front() == '/') {
    for (const char* extension : Extensions) {
      if (EndsWith(icon, extension) && IsRegularFile(icon)) return icon;
    }
    return "";
  }
  // A relative path is neither an absolute file nor a plain name.
  if (icon.find('/') != std::string::npos) return "";
  std::string name = icon;
  // "gimp.png" becomes "gimp", and "gimp.xpm" too, although no XPM file is ever looked for. Other
  // dots stay, so "org.app.Tool" is kept whole.
  for (const char* extension : {".png", ".svg", ".xpm"}) {
    if (EndsWith(name, extension)) name.resize(name.size() - std::string_view(extension).size());
  }
  // Shared by both searches: a fallback theme already reached through inheritance is not searched
  // again.
  std::set<std::string> seen;
  std::string file = FindInTheme(userTheme_, name, size, seen);
  if (file.empty()) file = FindInTheme(FallbackTheme, name, size, seen);
  if (!file.empty()) return file;
  for (const std::string& dir : dirs_.pixmaps) {
    for (const char* extension : Extensions) {
      if (Holds(dir, name + extension)) return dir + "/" + name + extension;
    }
  }
  return "";
}

}  // namespace icons
