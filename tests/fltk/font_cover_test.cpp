// The font that draws a text: the usual sans-serif font wherever it covers the text, a font
// that has the characters where it does not; the characters of a text and the locale's
// language as fontconfig names them.
#include "platform/fltk/font_cover.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct CoverCase {
  const char* name;
  const char* text;
  const char* language;
  bool usualFont;  // the family "sans" gives draws it
};

// German and Greek are in every Debian sans-serif font; the tests install a CJK font.
const CoverCase CoverCases[] = {
    {"Latin", "Editor", "", true},
    {"German", "Grüße aus Köln", "de", true},
    {"Greek", "Καλημέρα", "el", true},
    {"JapaneseText", "設定", "", false},
    {"JapaneseLocale", "Editor", "ja", false},
    {"KoreanText", "설정", "", false},
};

class CoverTable : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverTable, TheUsualFontWhereItCoversElseOneThatDoes) {
  const CoverCase& c = GetParam();
  std::vector<unsigned> characters = CharactersOf(c.text);
  std::string family = CoveringFamily(characters, c.language);
  EXPECT_EQ(family.empty(), c.usualFont) << family;
  EXPECT_TRUE(ChosenFontCovers(characters)) << family;
}

INSTANTIATE_TEST_SUITE_P(Texts, CoverTable, testing::ValuesIn(CoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharactersOf, EachCharacterOnceInvalidBytesPassedOver) {
  EXPECT_EQ(CharactersOf("abca"), (std::vector<unsigned>{'a', 'b', 'c'}));
  EXPECT_EQ(CharactersOf("\xC3\xBC\xE8\xA8\xAD"), (std::vector<unsigned>{0xFC, 0x8A2D}));
  // A cut sequence and a stray continuation byte are no characters.
  EXPECT_EQ(CharactersOf("a\xE8\xA8"), (std::vector<unsigned>{'a'}));
  EXPECT_EQ(CharactersOf("\x80z"), (std::vector<unsigned>{'z'}));
}

struct LocaleCase {
  const char* lang;
  const char* expected;
};

TEST(LocaleLanguage, AsFontconfigNamesIt) {
  const LocaleCase cases[] = {
      {"ja_JP.UTF-8", "ja-jp"},
      {"de_AT.UTF-8@euro", "de-at"},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
  };
  const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_CTYPE")};
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_CTYPE");
  for (const LocaleCase& c : cases) {
    ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(LocaleLanguage(), c.expected) << c.lang;
  }
  if (saved[0] != nullptr) ::setenv("LC_ALL", saved[0], 1);
  if (saved[1] != nullptr) ::setenv("LC_CTYPE", saved[1], 1);
}

}  // namespace
