/*
 * Checks that bounded copying and formatting end the text with a terminator, stay inside the size
 * given and drop a multi-byte character whole when it would not fit. A table of sources and sizes
 * drives the copy checks, and each row is also held against CutLength, so that the length rule and
 * the copy cannot drift apart. The formatter is tested on its conversions first, then on a smaller
 * table with the same cutting rule. Both tables prefill the destination with '#', so a write past
 * the size shows.
 */
#include "store/bounded_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

struct CopyCase {
  const char* name;
  const char* src;
  // Counts the terminator, so 4 leaves three bytes of text. Keep it below 16, since the test also
  // reads the byte just behind this size.
  int dstSize;
  const char* expected;
};

// "\xC3\xA4" is a two-byte character, "\xE2\x82\xAC" three bytes, "\xF0\x9F\x98\x80" four;
// "\xE9" alone is an ANSI byte that leads no sequence.
const CopyCase CopyCases[] = {
    {"fits", "abc", 10, "abc"},
    {"exactly fills", "abc", 4, "abc"},
    {"cut to the buffer", "abcdef", 4, "abc"},
    {"one byte buffer", "abc", 1, ""},
    {"empty source", "", 8, ""},
    {"two-byte char not split", "a\xC3\xA4", 3, "a"},
    {"two-byte char fits", "a\xC3\xA4", 4, "a\xC3\xA4"},
    {"three-byte char not split", "\xE2\x82\xAC", 3, ""},
    {"three-byte char fits", "\xE2\x82\xAC!", 4, "\xE2\x82\xAC"},
    {"four-byte char not split", "x\xF0\x9F\x98\x80", 5, "x"},
    {"four-byte char fits", "x\xF0\x9F\x98\x80", 6, "x\xF0\x9F\x98\x80"},
    {"ansi byte counts alone", "caf\xE9", 5, "caf\xE9"},
    {"ansi byte cut like any byte", "caf\xE9s", 5, "caf\xE9"},
    {"broken lead stands alone", "\xE9t\xE9", 3, "\xE9t"},
    {"stray continuation counts alone", "\x80\x80z", 3, "\x80\x80"},
};

class CopyTextTable : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyTextTable, CutsAtCharacterBoundaryAndTerminates) {
  const CopyCase& c = GetParam();
  char dst[16];
  std::memset(dst, '#', sizeof dst);
  int n = CopyText(dst, c.dstSize, c.src);
  EXPECT_EQ(std::string(c.expected), std::string(dst));
  // The result counts bytes without the terminator. For "a\xC3\xA4" at size 3 there is room for
  // two bytes of text; the second character would need bytes 1 and 2, so only "a" stays and the
  // result is 1.
  EXPECT_EQ(int(std::strlen(c.expected)), n);
  EXPECT_EQ('#', dst[c.dstSize]) << "wrote past the buffer";
  // CutLength is given the room for text alone, hence one less than the buffer size.
  EXPECT_EQ(n, CutLength(c.src, c.dstSize - 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyTextTable, testing::ValuesIn(CopyCases),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest takes only letters, digits and underscores in a parameter
                           // name, so "cut to the buffer" becomes "cut_to_the_buffer". Names must
                           // still differ after this.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(CopyText, FortyEightByteTitleIntoFortyByteBuffer) {
  const std::string title(48, 'T');
  char dst[40];
  EXPECT_EQ(39, CopyText(dst, sizeof dst, title.c_str()));
  EXPECT_EQ(std::string(39, 'T'), dst);
}

TEST(CopyText, NoBufferWritesNothing) {
  char dst[2] = {'#', '#'};
  // Size 0 has no room even for a terminator, so the test looks at a single byte instead of
  // reading dst as a string.
  EXPECT_EQ(0, CopyText(dst, 0, "abc"));
  EXPECT_EQ('#', dst[0]);
}

TEST(FormatText, Conversions) {
  char b[64];
  EXPECT_EQ(43, FormatText(b, sizeof b, "Place <%s> into menu <%s> as <%s>", "C:\\ED.EXE", "Tools",
                           "Ed"));
  EXPECT_STREQ("Place <C:\\ED.EXE> into menu <Tools> as <Ed>", b);
  FormatText(b, sizeof b, "%d %i %u", -3, 42, 7u);
  EXPECT_STREQ("-3 42 7", b);
  FormatText(b, sizeof b, "%2d:%02d", 9, 5);
  EXPECT_STREQ(" 9:05", b);
  FormatText(b, sizeof b, "%c%x", 'A', 255);
  EXPECT_STREQ("Aff", b);
}

TEST(FormatText, CutLikeCopyText) {
  struct Case {
    const char* arg;
    int dstSize;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdef", 4, "<ab"},
      {"a\xC3\xA4", 4, "<a"},  // the character behind the cut is left out whole
      {"a\xC3\xA4", 5, "<a\xC3\xA4"},
      {"ab\xE9x", 5, "<ab\xE9"},  // an ANSI byte before the cut is kept
      {"\xE2\x82\xAC\xE2\x82\xAC", 6, "<\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    char dst[16];
    std::memset(dst, '#', sizeof dst);
    // The '<' uses up room too: size 6 leaves five bytes, '<' and the first three-byte character
    // take four, and the second character does not fit. The closing '>' is not put into the byte
    // left over.
    int n = FormatText(dst, c.dstSize, "<%s>", c.arg);
    EXPECT_EQ(std::string(c.expected), std::string(dst)) << c.arg;
    EXPECT_EQ(int(std::strlen(c.expected)), n);
    EXPECT_EQ('#', dst[c.dstSize]);
  }
}

}  // namespace
