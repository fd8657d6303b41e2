// Texts cut into the runs they are drawn in: the display order of the bidirectional algorithm,
// and the face each run takes, with faces of a table and with the faces fontconfig names.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

#include "platform/view/fallback_faces.h"
#include "platform/view/text_runs.h"

namespace {

// Each run as its direction (L or R), its face and its text, left to right as drawn.
std::vector<std::string> Shown(const std::string& text, const textruns::FaceChoice& faces) {
  std::vector<std::string> shown;
  for (const textruns::Run& run : textruns::SplitIntoRuns(text.data(), int(text.size()), faces)) {
    shown.push_back(std::string(run.rightToLeft ? "R" : "L") + std::to_string(run.face) + " " +
                    text.substr(std::size_t(run.start), std::size_t(run.length)));
  }
  return shown;
}

// The text's own font has everything but CJK (face 1) and pictographs (face 2).
const textruns::FaceChoice TableFaces{
    [](char32_t c, bool) { return c >= 0x4E00 && c <= 0x9FFF ? 1
                                  : c >= 0x1F000             ? 2
                                                             : 0; },
    [](int face, char32_t c) {
      return face == (c >= 0x4E00 && c <= 0x9FFF ? 1 : c >= 0x1F000 ? 2 : 0);
    }};

struct OrderCase {
  const char* name;
  std::string text;
  std::vector<std::string> runs;
};

const OrderCase OrderCases[] = {
    {"Latin", "Editor", {"L0 Editor"}},
    {"Hebrew", "עברית", {"R0 עברית"}},
    {"Arabic", "العربية", {"R0 العربية"}},
    // A left-to-right text keeps its words in place; the Hebrew word reads right to left.
    {"HebrewInLatin", "Open עברית now", {"L0 Open ", "R0 עברית", "L0  now"}},
    // A text that begins in Hebrew runs right to left as a whole: its Latin word stands left.
    {"LatinInHebrew", "עברית Editor", {"L0 Editor", "R0 עברית "}},
    // Numbers read left to right inside Arabic.
    {"NumberInArabic", "سعر 100", {"L0 100", "R0 سعر "}},
    {"TwoHebrewWords", "שלום עולם", {"R0 שלום עולם"}},
    // Brackets pair up around the Hebrew and take its direction.
    {"BracketsInHebrew", "קובץ (ישן)", {"R0 קובץ (ישן)"}},
    // Hebrew points stay with their letters.
    {"HebrewPoints", "שָׁלוֹם", {"R0 שָׁלוֹם"}},
    {"Devanagari", "हिन्दी", {"L0 हिन्दी"}},
    // A face of its own for CJK and for the emoji; the rest stays with the text's font.
    {"EmojiBesideLatin", "🙂 Smile", {"L2 🙂", "L0  Smile"}},
    {"EmojiAfterLatin", "Rakete 🚀", {"L0 Rakete ", "L2 🚀"}},
    {"CjkBesideHebrew", "中文 עברית", {"L1 中文", "L0  ", "R0 עברית"}},
    {"HebrewBesideCjk", "עברית 中文", {"L1 中文", "R0 עברית "}},
    {"JoinedEmojiStayTogether", "👩‍💻 Code", {"L2 👩‍💻", "L0  Code"}},
    {"StrayByte",
     "a\xff"
     "b",
     {"L0 a\xff"
      "b"}},
    {"Empty", "", {}},
};

class TextOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TextOrderTest, RunsLeftToRightAsDrawn) {
  EXPECT_EQ(Shown(GetParam().text, TableFaces), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextOrderTest, ::testing::ValuesIn(OrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The faces fontconfig names on a machine with the test fonts (DejaVu as the sans-serif font,
// WenQuanYi Micro Hei, Noto Color Emoji).
class FallbackFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    ASSERT_NE(match, nullptr);
    FcCharSet* chars = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(match, FC_CHARSET, 0, &chars), FcResultMatch);
    own_ = FcCharSetCopy(chars);
    FcChar8* family = nullptr;
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    ownFamily_ = reinterpret_cast<const char*>(family);
    FcPatternDestroy(match);
  }
  void TearDown() override {
    if (own_ != nullptr) FcCharSetDestroy(own_);
  }
  // Each run as its face's family and its text.
  std::vector<std::string> Families(const std::string& text) {
    textruns::FaceChoice choice{
        [this](char32_t c, bool colour) { return faces_.FaceFor(own_, c, colour); },
        [this](int face, char32_t c) { return faces_.Has(own_, face, c); }};
    std::vector<std::string> shown;
    for (const textruns::Run& run :
         textruns::SplitIntoRuns(text.data(), int(text.size()), choice)) {
      std::string family = run.face == 0 ? ownFamily_ : faces_.Family(run.face);
      shown.push_back(family + ": " + text.substr(std::size_t(run.start), std::size_t(run.length)));
    }
    return shown;
  }
  FcCharSet* own_ = nullptr;
  std::string ownFamily_;
  FallbackFaces faces_;
};

TEST_F(FallbackFacesTest, EachRunTakesAFaceThatHasIt) {
  ASSERT_EQ(ownFamily_, "DejaVu Sans");
  struct Case {
    std::string text;
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {"Latin Ünïcödé", {"DejaVu Sans: Latin Ünïcödé"}},
      {"עברית", {"DejaVu Sans: עברית"}},
      {"🙂 Smile", {"Noto Color Emoji: 🙂", "DejaVu Sans:  Smile"}},
      {"🚀 Rakete", {"Noto Color Emoji: 🚀", "DejaVu Sans:  Rakete"}},
      {"中文 עברית", {"WenQuanYi Micro Hei: 中文", "DejaVu Sans:  ", "DejaVu Sans: עברית"}},
      // Han and kana are shaped apart, in the one face that has both.
      {"日本語とEnglish",
       {"WenQuanYi Micro Hei: 日本語", "WenQuanYi Micro Hei: と", "DejaVu Sans: English"}},
      // The font has a plain heart; the emoji selector asks for the colour one.
      {"I ❤️ it", {"DejaVu Sans: I ", "Noto Color Emoji: ❤️", "DejaVu Sans:  it"}},
      {"I ❤ it", {"DejaVu Sans: I ❤ it"}},
      // The font has a plain grin too; a pictograph takes the colour one unless the text
      // presentation selector follows it.
      {"😀 Grin", {"Noto Color Emoji: 😀", "DejaVu Sans:  Grin"}},
      {"😀\uFE0E Grin", {"DejaVu Sans: 😀\uFE0E Grin"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Families(c.text), c.runs) << c.text;
  // Each face is asked for once and kept: three texts of CJK share one.
  EXPECT_EQ(faces_.Count(), 2);
}

}  // namespace
