// A text cut into the runs it is drawn in: the Unicode bidirectional algorithm (FriBiDi) orders
// it for display, and a run holds characters of one direction, one script and one face, so that
// HarfBuzz can shape it as a whole. No display is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace textruns {

struct Run {
  int start = 0;  // the run's bytes in the text, in stored (logical) order
  int length = 0;
  bool rightToLeft = false;
  int face = 0;              // as FaceChoice gave it; 0 is the text's own font
  std::uint32_t script = 0;  // HarfBuzz's script tag
};

// Which face draws a character; 0 for the text's own font. wantsColour: the character asks for
// a colour picture (a pictograph beyond the first plane, or one an emoji presentation selector
// follows).
struct FaceChoice {
  std::function<int(char32_t character, bool wantsColour)> faceFor;
  std::function<bool(int face, char32_t character)> has;
};

// The runs of a line of UTF-8 text (bytes of no UTF-8 sequence count as U+FFFD), left to right
// as they are drawn. Its direction is that of its first strong character, else left to right.
std::vector<Run> SplitIntoRuns(const char* text, int length, const FaceChoice& faces);

// A character of a line, in stored order, as the bidirectional algorithm places it.
struct Character {
  int start = 0;  // its bytes in the text
  int length = 0;
  bool rightToLeft = false;
  int shown = 0;  // its place in display order, from the left
};

// The characters of a line of UTF-8 text in stored order, each with its direction and its
// place in display order (FriBiDi's map from stored to displayed order), the line's direction
// taken as SplitIntoRuns takes it.
std::vector<Character> CharactersOf(const char* text, int length);

}  // namespace textruns
