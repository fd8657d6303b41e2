/*
 * Maps one FLTK key code and modifier mask to the core's key record through a single switch; it
 * keeps no state and asks FLTK for nothing, so the caller supplies both values.
 */
#include "platform/view/dialog_key_translation.h"

#include <FL/Enumerations.H>

wincore::DialogKey DialogKeyOf(int key, int state) {
  using wincore::Key;
  wincore::DialogKey press;
  press.shift = (state & FL_SHIFT) != 0;
  press.alt = (state & FL_ALT) != 0;
  press.ctrl = (state & FL_CTRL) != 0;
  switch (key) {
    case FL_Tab:
      press.key = Key::Tab;
      break;
    case FL_Enter:
    case FL_KP_Enter:
      press.key = Key::Return;
      break;
    case FL_Escape:
      press.key = Key::Escape;
      break;
    case ' ':
      press.key = Key::Space;
      break;
    case FL_Left:
      press.key = Key::Left;
      break;
    case FL_Right:
      press.key = Key::Right;
      break;
    case FL_Up:
      press.key = Key::Up;
      break;
    case FL_Down:
      press.key = Key::Down;
      break;
    case FL_Home:
      press.key = Key::Home;
      break;
    case FL_End:
      press.key = Key::End;
      break;
    case FL_Page_Up:
      press.key = Key::PageUp;
      break;
    case FL_Page_Down:
      press.key = Key::PageDown;
      break;
    case FL_F + 4:
      press.key = Key::F4;
      break;
    case FL_F + 10:
      press.key = Key::F10;
      break;
    default:
      // FLTK's key code for a letter key is the lower-case letter even with Shift held, so
      // capitals need no case here. Digits count as letters too: '7' gives Key::Letter with letter
      // '7'. Anything else leaves press.key at the record's initial value.
      if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) {
        press.key = Key::Letter;
        press.letter = char(key);
      }
      break;
  }
  return press;
}
