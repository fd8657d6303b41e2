// Descriptions of the menu key, as KELVANTO_MENU_KEY holds them.
#include "platform/desktop/hotkey_name.h"

#include <gtest/gtest.h>

// After the test framework, which uses the name that X defines as a macro (None).
#include <X11/X.h>

namespace {

struct HotkeyCase {
  const char* text;
  unsigned int modifiers;
  const char* key;  // "" for no key description
};

class ParseHotkeyTest : public ::testing::TestWithParam<HotkeyCase> {};

TEST_P(ParseHotkeyTest, TakesItApart) {
  HotkeyName name = ParseHotkey(GetParam().text);
  EXPECT_EQ(name.key, GetParam().key) << GetParam().text;
  if (!name.key.empty()) {
    EXPECT_EQ(name.modifiers, GetParam().modifiers) << GetParam().text;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseHotkeyTest,
                         ::testing::Values(HotkeyCase{"Alt+F1", Mod1Mask, "F1"},
                                           HotkeyCase{"ctrl+alt+K", ControlMask | Mod1Mask, "K"},
                                           HotkeyCase{"Super+space", Mod4Mask, "space"},
                                           HotkeyCase{"Shift+Control+Mod1+Win+x",
                                                      ShiftMask | ControlMask | Mod1Mask | Mod4Mask,
                                                      "x"},
                                           HotkeyCase{"F12", 0, "F12"}, HotkeyCase{"Alt+", 0, ""},
                                           HotkeyCase{"Alt", 0, ""}, HotkeyCase{"Hyper+F1", 0, ""},
                                           HotkeyCase{"", 0, ""}, HotkeyCase{"+F1", 0, ""}));

}  // namespace
