#include "platform/desktop/hotkey_name.h"

#include <X11/X.h>

#include <cctype>

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

unsigned int ModifierOf(const std::string& word) {
  std::string name = Lower(word);
  if (name == "shift") return ShiftMask;
  if (name == "ctrl" || name == "control") return ControlMask;
  if (name == "alt" || name == "mod1") return Mod1Mask;
  if (name == "super" || name == "mod4" || name == "win") return Mod4Mask;
  return 0;
}

}  // namespace

HotkeyName ParseHotkey(const std::string& text) {
  HotkeyName name;
  std::size_t start = 0;
  for (;;) {
    std::size_t plus = text.find('+', start);
    std::string word =
        text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    if (plus == std::string::npos) {
      if (word.empty() || ModifierOf(word) != 0) return HotkeyName{};
      name.key = word;
      return name;
    }
    unsigned int modifier = ModifierOf(word);
    if (modifier == 0) return HotkeyName{};
    name.modifiers |= modifier;
    start = plus + 1;
  }
}
