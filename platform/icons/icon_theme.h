// Finding an icon by its name by the freedesktop icon theme rules: the user's
// theme, the themes it inherits, hicolor, then the plain pixmaps folders; at the size asked for,
// else the nearest size a theme has. Only PNG and SVG files count: those are what the bar draws.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace icons {

struct ThemeDirs {
  std::vector<std::string> bases;    // folders holding themes, first one first
  std::vector<std::string> pixmaps;  // folders holding icons of no theme
};

// The icon folders the freedesktop rules name for a home, XDG_DATA_HOME and XDG_DATA_DIRS (null or
// empty for unset): ~/.icons, then the icons folder of each data directory; the pixmaps folder of
// each data directory.
ThemeDirs ThemeDirsFor(const char* home, const char* dataHome, const char* dataDirs);
ThemeDirs UsersThemeDirs();

class IconTheme {
 public:
  IconTheme(ThemeDirs dirs, std::string userTheme);
  ~IconTheme();
  IconTheme(const IconTheme&) = delete;
  IconTheme& operator=(const IconTheme&) = delete;

  // The file of the icon at size pixels: an absolute path stands for itself (when it is a PNG or
  // SVG file that is there); a name (an extension of its own is passed over) is looked for in
  // the themes. "" when there is none.
  std::string Find(const std::string& icon, int size);

 private:
  struct Theme;
  const Theme* Load(const std::string& name);
  std::string FindInTheme(const std::string& themeName, const std::string& name, int size,
                          std::set<std::string>& seen);
  std::string LookUp(const Theme& theme, const std::string& name, int size);
  bool Holds(const std::string& dir, const std::string& file);

  ThemeDirs dirs_;
  std::string userTheme_;
  std::map<std::string, std::unique_ptr<Theme>> themes_;
  std::map<std::string, std::set<std::string>> listings_;  // each folder read once
};

}  // namespace icons
