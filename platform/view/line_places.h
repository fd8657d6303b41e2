// Where the caret, a selection and an underlined character stand in a line of text as it is
// drawn. A field's caret and selection follow the stored order of its text while the line shows
// its display order: the caret at a place in the text stands at the trailing edge of the
// character before it (the right edge of a left-to-right one, the left edge of a right-to-left
// one), and a selection across a change of direction covers several stretches. The glyphs come
// from shaping, the directions from the bidirectional algorithm; no display is needed.
#pragma once

#include <vector>

#include "platform/view/text_runs.h"

namespace textruns {

// A glyph as shaping placed it: the byte of the text its cluster starts at, where the pen stood
// before it and how far the glyph moved it, in pixels from the line's left end.
struct PlacedGlyph {
  int cluster = 0;
  int x = 0;
  int advance = 0;
};

// From the left to the right end, in pixels.
struct Stretch {
  int left = 0;
  int right = 0;
  bool operator==(const Stretch&) const = default;
};

class LinePlaces {
 public:
  LinePlaces() = default;
  // The glyphs in any order; a character of no glyph stands at no width beside the character
  // before it in display order.
  LinePlaces(const char* text, int length, const std::vector<PlacedGlyph>& glyphs);

  // The caret's x at a place in the text (a byte where a character starts, or the end).
  int CaretX(int at) const;
  // The place in the text the caret takes for a click at x: before or after the character
  // under x, as x lies on the character's leading or trailing half.
  int PlaceAt(int x) const;
  // What the characters from one place to another cover, left to right, touching stretches
  // joined.
  std::vector<Stretch> Covered(int from, int to) const;
  // The stretch the character starting at the byte covers; none (0, 0) for no character.
  Stretch CharacterAt(int byte) const;

 private:
  struct Placed {
    Character character;
    Stretch stretch;
  };
  // The character that starts at the byte or holds it; characters_.size() when none.
  std::size_t IndexOf(int byte) const;

  std::vector<Placed> characters_;  // in stored order
  int length_ = 0;
};

}  // namespace textruns
