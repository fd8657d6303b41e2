#include "importer/main_categories.h"

namespace {

struct Kind {
  const char* category;
  const char* title;
};

// The titles are those the desktops' own menus show in English. "Sound & Video" would become a
// mnemonic on the bar, so AudioVideo takes the other usual title.
constexpr Kind Kinds[MenuKinds] = {
    {"AudioVideo", "Multimedia"}, {"Development", "Development"},
    {"Education", "Education"},   {"Game", "Games"},
    {"Graphics", "Graphics"},     {"Network", "Internet"},
    {"Office", "Office"},         {"Science", "Science"},
    {"Settings", "Settings"},     {"System", "System"},
    {"Utility", "Accessories"},   {nullptr, "Other"},
};

}  // namespace

const char* MenuTitle(int kind) {
  return kind >= 0 && kind < MenuKinds ? Kinds[kind].title : Kinds[OtherMenu].title;
}

int MenuKindOf(const std::vector<std::string>& categories) {
  for (const std::string& category : categories) {
    for (int k = 0; k < OtherMenu; ++k) {
      if (category == Kinds[k].category) return k;
    }
  }
  return OtherMenu;
}
