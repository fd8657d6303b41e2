// FLTK's keys as the dialog manager gets them: each key the manager knows, with the modifiers
// held, and the keys it has no name for.
#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <string>

#include "platform/view/dialog_key_translation.h"

namespace {

using wincore::DialogKey;
using wincore::Key;

// Feeds FLTK key codes with modifier states to DialogKeyOf and compares each field of the
// DialogKey it returns. The rows of one table become separate parameterized tests, named after the
// row, so a failure points at the key concerned. No FLTK window or event is needed, since key and
// state are passed as plain integers.
struct KeyCase {
  const char* name;
  int key;
  int state;
  DialogKey expected;
};

// The initializer is positional: key, letter, shift, alt, ctrl. The letter stays 0 for keys that
// carry no character.
DialogKey Plain(Key key) {
  return DialogKey{key, 0, false, false, false};
}

// A digit is expected as Key::Letter with its own character, so '3' gives letter '3'. Key::Other
// still carries the modifiers: FL_Shift_L with FL_SHIFT gives shift true.
const KeyCase KeyCases[] = {
    {"Tab", FL_Tab, 0, Plain(Key::Tab)},
    {"ShiftTab", FL_Tab, FL_SHIFT, DialogKey{Key::Tab, 0, true, false, false}},
    {"CtrlTab", FL_Tab, FL_CTRL, DialogKey{Key::Tab, 0, false, false, true}},
    {"AltTab", FL_Tab, FL_ALT, DialogKey{Key::Tab, 0, false, true, false}},
    {"Return", FL_Enter, 0, Plain(Key::Return)},
    {"KeypadEnter", FL_KP_Enter, 0, Plain(Key::Return)},
    {"Escape", FL_Escape, 0, Plain(Key::Escape)},
    {"Space", ' ', 0, Plain(Key::Space)},
    {"Left", FL_Left, 0, Plain(Key::Left)},
    {"Right", FL_Right, 0, Plain(Key::Right)},
    {"Up", FL_Up, 0, Plain(Key::Up)},
    {"Down", FL_Down, 0, Plain(Key::Down)},
    {"AltDown", FL_Down, FL_ALT, DialogKey{Key::Down, 0, false, true, false}},
    {"Home", FL_Home, 0, Plain(Key::Home)},
    {"End", FL_End, 0, Plain(Key::End)},
    {"PageUp", FL_Page_Up, 0, Plain(Key::PageUp)},
    {"PageDown", FL_Page_Down, 0, Plain(Key::PageDown)},
    {"F4", FL_F + 4, 0, Plain(Key::F4)},
    {"F10", FL_F + 10, 0, Plain(Key::F10)},
    {"FirstLetter", 'a', 0, DialogKey{Key::Letter, 'a', false, false, false}},
    {"LastLetter", 'z', 0, DialogKey{Key::Letter, 'z', false, false, false}},
    {"AltLetter", 'n', FL_ALT, DialogKey{Key::Letter, 'n', false, true, false}},
    {"ShiftedLetter", 'g', FL_SHIFT, DialogKey{Key::Letter, 'g', true, false, false}},
    {"Digit", '3', 0, DialogKey{Key::Letter, '3', false, false, false}},
    // Keys the dialog manager has no name for: left to the edit or to nothing.
    {"Delete", FL_Delete, 0, Plain(Key::Other)},
    {"BackSpace", FL_BackSpace, 0, Plain(Key::Other)},
    {"Punctuation", '-', 0, Plain(Key::Other)},
    {"NonAscii", 0xE4, 0, Plain(Key::Other)},
    {"ShiftAlone", FL_Shift_L, FL_SHIFT, DialogKey{Key::Other, 0, true, false, false}},
};

class Translation : public testing::TestWithParam<KeyCase> {};

TEST_P(Translation, NamesTheKeyAndItsModifiers) {
  const KeyCase& c = GetParam();
  DialogKey got = DialogKeyOf(c.key, c.state);
  // EXPECT rather than ASSERT, so one run reports every field that differs.
  EXPECT_EQ(got.key, c.expected.key);
  EXPECT_EQ(got.letter, c.expected.letter);
  EXPECT_EQ(got.shift, c.expected.shift);
  EXPECT_EQ(got.alt, c.expected.alt);
  EXPECT_EQ(got.ctrl, c.expected.ctrl);
}

// GoogleTest needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, Translation, testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
