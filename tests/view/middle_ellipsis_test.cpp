// Titles too long for a closed list: shortened in their middle, their start and end kept, so two
// that differ only at their end still look different.
#include "platform/view/middle_ellipsis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every character (the ellipsis too) one unit wide.
int Characters(const std::string& text) {
  int count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

struct EllipsisCase {
  const char* text;
  int room;
  const char* shown;
};

const EllipsisCase EllipsisCases[] = {
    {"Games", 5, "Games"},
    {"Games", 20, "Games"},
    {"Accessories and Tools One", 11, "Acces\xE2\x80\xA6s One"},
    {"Accessories and Tools Two", 11, "Acces\xE2\x80\xA6s Two"},
    // The end has the odd character.
    {"ABCDEFGHIJ", 6, "AB\xE2\x80\xA6HIJ"},
    {"ABCDEFGHIJ", 2, "\xE2\x80\xA6J"},
    {"ABCDEFGHIJ", 1, "\xE2\x80\xA6"},
    {"ABCDEFGHIJ", 0, "\xE2\x80\xA6"},
    // Never inside a character.
    {"\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage du Nord", 8, "\xC3\xA9t\xC3\xA9\xE2\x80\xA6Nord"},
};

class MiddleEllipsisCases : public testing::TestWithParam<EllipsisCase> {};

TEST_P(MiddleEllipsisCases, KeepTheStartAndTheEnd) {
  const EllipsisCase& c = GetParam();
  std::string shown = MiddleEllipsis(c.text, c.room, Characters);
  EXPECT_EQ(shown, c.shown);
  if (shown != c.text) {
    EXPECT_LE(Characters(shown), std::max(c.room, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, MiddleEllipsisCases, testing::ValuesIn(EllipsisCases));

}  // namespace
