// What a field keeps of an insertion it cannot take whole: as much of it as fits, cut between
// characters, the rest of the field as it was.
#include "platform/fltk/fitted_insertion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase {
  const char* name;
  const char* before;
  const char* typed;
  std::size_t limit;  // bytes the field takes
  const char* kept;
  int cursor;
  bool cut;
};

const FitCase FitCases[] = {
    {"PasteAtTheEndKeepsItsStart", "abc", "abcdefgh", 5, "abcde", 5, true},
    {"PasteInTheMiddleKeepsTheTail", "abxy", "ab1234xy", 6, "ab12xy", 4, true},
    {"PasteThatFitsIsTakenWhole", "ab", "abcd", 9, "abcd", 4, false},
    {"NothingFitsKeepsTheField", "abcde", "abcdeZ", 5, "abcde", 5, true},
    {"CutBetweenCharacters", "a", "a\xC3\xBC\xC3\xBC", 4, "a\xC3\xBC", 3, true},
    {"PasteOverASelectionKeepsItsStart", "abc", "xyz12345", 4, "xyz1", 4, true},
    {"PasteOverPartOfTheField", "abcdef", "a12345ef", 5, "a12ef", 3, true},
};

class FitTable : public testing::TestWithParam<FitCase> {};

TEST_P(FitTable, KeepsWhatFits) {
  const FitCase& c = GetParam();
  FittedInsertion fitted = FitInsertion(
      c.before, c.typed, [&](const std::string& text) { return text.size() <= c.limit; });
  EXPECT_EQ(fitted.text, c.kept);
  EXPECT_EQ(fitted.cursor, c.cursor);
  EXPECT_EQ(fitted.cut, c.cut);
}

INSTANTIATE_TEST_SUITE_P(Insertions, FitTable, testing::ValuesIn(FitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
