// The caret, a selection and a click in a line as it is drawn: the caret follows the text's
// stored order, what it stands beside is the line's display order. The glyphs are those of a
// font whose every glyph is 10 pixels wide, one for each character, in the order the runs are
// drawn (right-to-left runs' glyphs right to left, as shaping gives them).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/view/line_places.h"
#include "platform/view/text_runs.h"

namespace {

constexpr int Wide = 10;

const textruns::FaceChoice OwnFace{[](char32_t, bool) { return 0; },
                                   [](int, char32_t) { return true; }};

textruns::LinePlaces Places(const std::string& text) {
  std::vector<textruns::PlacedGlyph> glyphs;
  int pen = 0;
  for (const textruns::Run& run : textruns::SplitIntoRuns(text.data(), int(text.size()), OwnFace)) {
    std::vector<int> starts;
    for (int k = run.start; k < run.start + run.length; ++k) {
      if ((static_cast<unsigned char>(text[std::size_t(k)]) & 0xC0) != 0x80) starts.push_back(k);
    }
    if (run.rightToLeft) std::reverse(starts.begin(), starts.end());
    for (int start : starts) {
      glyphs.push_back(textruns::PlacedGlyph{start, pen, Wide});
      pen += Wide;
    }
  }
  return textruns::LinePlaces(text.data(), int(text.size()), glyphs);
}

// The byte where the text's character of that number starts (its length at the end).
int Byte(const std::string& text, int character) {
  int seen = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) continue;
    if (seen++ == character) return int(k);
  }
  return int(text.size());
}

const std::string Latin = "abc";
const std::string Hebrew = "עברית";
// Shown as "abc 123 תירבע": the blank before the number takes the Hebrew's direction, the
// number reads left to right inside it.
const std::string Mixed = "abc עברית 123";

struct CaretCase {
  const std::string* text;
  int place;  // in characters
  int x;
};

const CaretCase CaretCases[] = {
    {&Latin, 0, 0},
    {&Latin, 2, 20},
    {&Latin, 3, 30},
    // Before the first Hebrew letter the caret stands at the word's right end, after the
    // last at its left end.
    {&Hebrew, 0, 50},
    {&Hebrew, 1, 40},
    {&Hebrew, 4, 10},
    {&Hebrew, 5, 0},
    {&Mixed, 3, 30},
    {&Mixed, 4, 40},   // after the blank, before "עברית": where the Latin ends
    {&Mixed, 5, 120},  // after 'ע', the rightmost letter
    {&Mixed, 9, 80},   // after 'ת', left of the Hebrew word
    {&Mixed, 10, 70},  // after the blank that reads right to left
    {&Mixed, 11, 50},  // after '1'
    {&Mixed, 13, 70},  // after '3'
};

TEST(LinePlacesTest, CaretStandsAfterTheCharacterBeforeItInItsDirection) {
  for (const CaretCase& c : CaretCases) {
    EXPECT_EQ(Places(*c.text).CaretX(Byte(*c.text, c.place)), c.x)
        << *c.text << " at character " << c.place;
  }
}

struct ClickCase {
  const std::string* text;
  int x;
  int place;  // in characters
};

const ClickCase ClickCases[] = {
    {&Latin, -5, 0},
    {&Latin, 4, 0},
    {&Latin, 6, 1},
    {&Latin, 29, 3},
    {&Latin, 500, 3},
    // Left of a Hebrew word is its end, right of it its start.
    {&Hebrew, -5, 5},
    {&Hebrew, 3, 5},
    {&Hebrew, 7, 4},
    {&Hebrew, 42, 1},
    {&Hebrew, 45, 0},
    {&Hebrew, 500, 0},
    {&Mixed, 35, 4},
    {&Mixed, 44, 10},
    {&Mixed, 65, 13},
    {&Mixed, 75, 9},
    {&Mixed, 85, 8},
    {&Mixed, 125, 4},
    {&Mixed, 500, 4},
};

TEST(LinePlacesTest, ClickTakesThePlaceOnTheNearerSideOfTheCharacterUnderIt) {
  for (const ClickCase& c : ClickCases) {
    EXPECT_EQ(Places(*c.text).PlaceAt(c.x), Byte(*c.text, c.place)) << *c.text << " at x " << c.x;
  }
}

TEST(LinePlacesTest, ClickedPlaceShowsTheCaretThere) {
  // Wherever the user clicks in a line of one direction, the caret stands at the nearest edge
  // of a character. (Where the direction changes, a place has two edges; the table above
  // holds those.)
  for (const std::string* text : {&Latin, &Hebrew}) {
    const textruns::LinePlaces places = Places(*text);
    const int width = Wide * int(textruns::CharactersOf(text->data(), int(text->size())).size());
    for (int x = 0; x < width; ++x) {
      int caret = places.CaretX(places.PlaceAt(x));
      EXPECT_LE(std::abs(caret - x), Wide / 2 + 1) << *text << " at x " << x;
    }
  }
}

struct SelectionCase {
  const std::string* text;
  int from, to;  // in characters
  std::vector<textruns::Stretch> covered;
};

const SelectionCase SelectionCases[] = {
    {&Latin, 1, 3, {{10, 30}}},
    {&Hebrew, 1, 3, {{20, 40}}},
    {&Hebrew, 3, 1, {{20, 40}}},
    {&Hebrew, 2, 2, {}},
    // Across a change of direction: "c " at the left, "עב" at the right end.
    {&Mixed, 2, 6, {{20, 40}, {110, 130}}},
    // "ית 1": the blank and the number stand between the letters and the rest.
    {&Mixed, 7, 11, {{40, 50}, {70, 100}}},
    {&Mixed, 0, 13, {{0, 130}}},
};

TEST(LinePlacesTest, SelectionCoversItsCharactersWhereverTheyAreShown) {
  for (const SelectionCase& c : SelectionCases) {
    EXPECT_EQ(Places(*c.text).Covered(Byte(*c.text, c.from), Byte(*c.text, c.to)), c.covered)
        << *c.text << " from " << c.from << " to " << c.to;
  }
}

TEST(LinePlacesTest, LigatureSharesItsWidthInReadingOrder) {
  // Lam and alef, drawn as one glyph: the lam takes its right half.
  const std::string lamAlef = "لا";
  const textruns::LinePlaces places(lamAlef.data(), int(lamAlef.size()), {{0, 0, Wide}});
  EXPECT_EQ(places.CaretX(0), 10);
  EXPECT_EQ(places.CaretX(2), 5);
  EXPECT_EQ(places.CaretX(4), 0);
  EXPECT_EQ(places.CharacterAt(0), (textruns::Stretch{5, 10}));
  EXPECT_EQ(places.CharacterAt(2), (textruns::Stretch{0, 5}));
}

TEST(LinePlacesTest, UnderlinedCharacterIsWhereItIsShown) {
  // The mnemonic of "&קובץ" is the letter at the right end.
  const std::string file = "קובץ";
  EXPECT_EQ(Places(file).CharacterAt(0), (textruns::Stretch{30, 40}));
  EXPECT_EQ(Places(Mixed).CharacterAt(Byte(Mixed, 11)), (textruns::Stretch{50, 60}));
}

TEST(LinePlacesTest, EmptyLineHasItsCaretAtItsStart) {
  const textruns::LinePlaces places("", 0, {});
  EXPECT_EQ(places.CaretX(0), 0);
  EXPECT_EQ(places.PlaceAt(40), 0);
  EXPECT_TRUE(places.Covered(0, 0).empty());
}

}  // namespace
