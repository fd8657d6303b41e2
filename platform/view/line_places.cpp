/*
 * Turns the glyphs of a shaped line into one horizontal stretch per character, kept in stored
 * order, and answers caret, click and selection questions from those stretches. The constructor
 * does all the placing: it measures each cluster, shares its width among its characters, then
 * gives characters without a glyph an empty stretch. The queries only read that result, turning
 * bytes into pixels or, for a click, pixels into a byte.
 */
#include "platform/view/line_places.h"

#include <algorithm>
#include <climits>
#include <map>

namespace textruns {

LinePlaces::LinePlaces(const char* text, int length, const std::vector<PlacedGlyph>& glyphs)
    : length_(length) {
  const std::vector<Character> characters = CharactersOf(text, length);
  characters_.resize(characters.size());
  for (std::size_t k = 0; k < characters.size(); ++k) characters_[k].character = characters[k];

  // What each cluster covers: from the left of its leftmost glyph to the right of its rightmost.
  std::map<int, Stretch> clusters;
  for (const PlacedGlyph& glyph : glyphs) {
    // A new cluster starts empty at its glyph's x, and each glyph then widens it. Taking both ends
    // of the advance keeps left <= right even where an advance is negative.
    auto [found, added] = clusters.try_emplace(glyph.cluster, Stretch{glyph.x, glyph.x});
    Stretch& stretch = found->second;
    stretch.left = std::min({stretch.left, glyph.x, glyph.x + glyph.advance});
    stretch.right = std::max({stretch.right, glyph.x, glyph.x + glyph.advance});
  }
  // A cluster holds the characters from its byte to the next cluster's; several (a ligature, a
  // letter with its marks) share its width evenly, in their direction.
  std::vector<bool> placed(characters_.size(), false);
  for (auto cluster = clusters.begin(); cluster != clusters.end(); ++cluster) {
    auto next = std::next(cluster);
    // The map is sorted by byte, so the next entry bounds this cluster whatever order the glyphs
    // came in; the last one runs to the text's end.
    const int end = next != clusters.end() ? next->first : length;
    std::vector<std::size_t> members;
    for (std::size_t k = 0; k < characters_.size(); ++k) {
      const int start = characters_[k].character.start;
      if (start >= cluster->first && start < end) members.push_back(k);
    }
    const Stretch whole = cluster->second;
    const int count = int(members.size());
    for (int m = 0; m < count; ++m) {
      Placed& character = characters_[members[std::size_t(m)]];
      // The first stored character of a right-to-left cluster takes the rightmost part: of three
      // sharing 0 to 30, it gets part 2, 20 to 30.
      const int part = character.character.rightToLeft ? count - 1 - m : m;
      const int width = whole.right - whole.left;
      // Multiplying before dividing makes neighbouring parts meet exactly and loses no pixel: a
      // width of 10 for three gives 0-3, 3-6 and 6-10.
      character.stretch =
          Stretch{whole.left + width * part / count, whole.left + width * (part + 1) / count};
      placed[members[std::size_t(m)]] = true;
    }
  }
  // Characters no glyph drew stand where display order puts them, taking no room.
  std::vector<std::size_t> shown(characters_.size());
  // Inverts the display order, so the positions must be distinct and below the character count, as
  // they index the vector.
  for (std::size_t k = 0; k < characters_.size(); ++k) {
    shown[std::size_t(characters_[k].character.shown)] = k;
  }
  int edge = 0;
  for (std::size_t k : shown) {
    if (placed[k]) {
      edge = characters_[k].stretch.right;
    } else {
      characters_[k].stretch = Stretch{edge, edge};
    }
  }
}

std::size_t LinePlaces::IndexOf(int byte) const {
  for (std::size_t k = 0; k < characters_.size(); ++k) {
    const Character& c = characters_[k].character;
    if (byte >= c.start && byte < c.start + c.length) return k;
  }
  return characters_.size();
}

int LinePlaces::CaretX(int at) const {
  if (characters_.empty()) return 0;
  // A place past the end counts as the end, a negative one as the start; a byte inside a character
  // puts the caret before that character.
  std::size_t after = at >= length_ ? characters_.size() : IndexOf(std::max(at, 0));
  if (after == 0) {
    // Before the first character: its leading edge.
    const Placed& first = characters_.front();
    return first.character.rightToLeft ? first.stretch.right : first.stretch.left;
  }
  const Placed& before = characters_[after - 1];
  return before.character.rightToLeft ? before.stretch.left : before.stretch.right;
}

int LinePlaces::PlaceAt(int x) const {
  if (characters_.empty()) return 0;
  // The character under x; left or right of the line, the character at that end.
  const Placed* under = nullptr;
  const Placed* leftmost = nullptr;
  const Placed* rightmost = nullptr;
  for (const Placed& character : characters_) {
    const Stretch& s = character.stretch;
    if (s.left <= x && x < s.right) under = &character;
    // Of characters sharing the outermost edge the narrower wins, so a click beyond the line
    // reaches one of no width standing there.
    if (leftmost == nullptr || s.left < leftmost->stretch.left ||
        (s.left == leftmost->stretch.left && s.right < leftmost->stretch.right)) {
      leftmost = &character;
    }
    if (rightmost == nullptr || s.right > rightmost->stretch.right ||
        (s.right == rightmost->stretch.right && s.left > rightmost->stretch.left)) {
      rightmost = &character;
    }
  }
  if (under == nullptr) under = x < leftmost->stretch.left ? leftmost : rightmost;
  const Stretch& s = under->stretch;
  // Doubling x avoids rounding the middle: in 10 to 15, x 12 is in the left half (24 < 25) and 13
  // in the right.
  const bool leftHalf = 2 * x < s.left + s.right;
  const bool before = under->character.rightToLeft ? !leftHalf : leftHalf;
  return before ? under->character.start : under->character.start + under->character.length;
}

std::vector<Stretch> LinePlaces::Covered(int from, int to) const {
  if (from > to) std::swap(from, to);
  std::vector<Stretch> stretches;
  for (const Placed& character : characters_) {
    const int start = character.character.start;
    if (start >= from && start < to && character.stretch.right > character.stretch.left) {
      stretches.push_back(character.stretch);
    }
  }
  // Stored order need not run left to right, and the joining below compares each stretch only with
  // the last one: 0-10, 10-18 and 25-30 become 0-18 and 25-30.
  std::sort(stretches.begin(), stretches.end(),
            [](const Stretch& a, const Stretch& b) { return a.left < b.left; });
  std::vector<Stretch> joined;
  for (const Stretch& s : stretches) {
    if (!joined.empty() && s.left <= joined.back().right) {
      joined.back().right = std::max(joined.back().right, s.right);
    } else {
      joined.push_back(s);
    }
  }
  return joined;
}

Stretch LinePlaces::CharacterAt(int byte) const {
  std::size_t k = IndexOf(byte);
  return k < characters_.size() ? characters_[k].stretch : Stretch{};
}

}  // namespace textruns
