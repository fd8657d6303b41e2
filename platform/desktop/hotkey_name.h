// A key description as people write it: "Alt+F1", "Ctrl+Alt+K", "Super+space".
#pragma once

#include <string>

struct HotkeyName {
  unsigned int modifiers = 0;  // X modifier mask
  std::string key;             // X key name, "" when the text names none
};

// Modifiers Shift, Ctrl (Control), Alt (Mod1), Super (Mod4, Win) in any case, joined by '+',
// then the key's X name. Key "" for a text that is no key description.
HotkeyName ParseHotkey(const std::string& text);
