/*
 * Finds a font family whose characters cover a given text and the locale's language when the usual
 * "sans" font does not. UTF-8 text is first reduced to a sorted list of code points, and the
 * environment yields a language tag; both then go into the family search through fontconfig. The
 * search also keeps the character set of the font it settled on, and later coverage questions are
 * answered from that set without another search. They therefore answer false until a search has
 * stored one.
 */
#include "platform/fltk/font_cover.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Holds its own reference, so it stays valid after the pattern it came from is destroyed; null
// when no set is known.
FcCharSet* chosenSet = nullptr;

void RememberChosen(const FcCharSet* set) {
  if (chosenSet != nullptr) FcCharSetDestroy(chosenSet);
  chosenSet = set != nullptr ? FcCharSetCopy(const_cast<FcCharSet*>(set)) : nullptr;
}

// Decodes one UTF-8 character at text[at]; 0 and one byte on with an invalid sequence.
unsigned Decode(const std::string& text, std::size_t& at) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned first = byte(at);
  int length = first < 0x80         ? 1
               : (first >> 5) == 6  ? 2
               : (first >> 4) == 14 ? 3
               : (first >> 3) == 30 ? 4
                                    : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0;
  }
  // The shift leaves just the payload bits of the lead byte: for C3 A9, length 2 gives the mask
  // 1F, so C3 becomes 3, and adding the six bits 29 gives E9.
  unsigned code = length == 1 ? first : first & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) {
      ++at;
      return 0;
    }
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  at += length;
  return code;
}

// The pattern FLTK asks for its normal font, with these needs.
FcPattern* SansPattern(FcCharSet* needed, const std::string& language) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
  if (needed != nullptr) FcPatternAddCharSet(pattern, FC_CHARSET, needed);
  if (!language.empty()) {
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
  }
  // Both substitutions have to run before the pattern is matched or sorted, and after the needs
  // are added.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// The set still belongs to the font's pattern: use it, or take a reference, before that pattern is
// destroyed.
FcCharSet* CharSetOfFont(FcPattern* font) {
  FcCharSet* set = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch) return nullptr;
  return set;
}

std::string FamilyOfFont(FcPattern* font) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return "";
  return reinterpret_cast<const char*>(family);
}

}  // namespace

std::vector<unsigned> CharactersOf(const std::string& utf8) {
  std::vector<unsigned> characters;
  for (std::size_t at = 0; at < utf8.size();) {
    unsigned code = Decode(utf8, at);
    // Drops control characters and also the 0 that stands for an invalid sequence.
    if (code >= 0x20) characters.push_back(code);
  }
  // Sorting brings duplicates together, as std::unique removes only neighbouring ones.
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  return characters;
}

// The first variable that is not empty decides alone: with LC_ALL=C and LANG=de_DE the result is
// empty, meaning no language.
std::string LocaleLanguage() {
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::string locale;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
      locale = value;
      break;
    }
  }
  // "ja_JP.UTF-8@mod" is "ja-jp" to fontconfig.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return "";
  std::string language;
  for (char c : locale) {
    language += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  }
  return language;
}

// An empty result means staying with the usual font: it covers everything, no other font covers
// more, or fontconfig could not start.
std::string CoveringFamily(const std::vector<unsigned>& characters, const std::string& language) {
  if (!FcInit()) return "";
  FcCharSet* needed = FcCharSetCreate();
  for (unsigned code : characters) FcCharSetAddChar(needed, code);
  // The language's own characters count as needed too, where fontconfig knows them.
  // fontconfig knows "de" where the locale says "de-at".
  const FcCharSet* own = nullptr;
  if (!language.empty()) {
    own = FcLangGetCharSet(reinterpret_cast<const FcChar8*>(language.c_str()));
    std::string base = language.substr(0, language.find('-'));
    if (own == nullptr) own = FcLangGetCharSet(reinterpret_cast<const FcChar8*>(base.c_str()));
  }
  {
    if (own != nullptr) {
      FcCharSet* both = FcCharSetUnion(needed, own);
      FcCharSetDestroy(needed);
      needed = both;
    }
  }
  std::string family;
  FcResult result;
  FcPattern* plain = SansPattern(nullptr, "");
  FcPattern* usual = FcFontMatch(nullptr, plain, &result);
  FcPatternDestroy(plain);
  FcCharSet* usualSet = usual != nullptr ? CharSetOfFont(usual) : nullptr;
  bool usualCovers = usualSet != nullptr && FcCharSetIsSubset(needed, usualSet);
  if (!usualCovers) {
    FcPattern* wanted = SansPattern(needed, language);
    // Untrimmed, because trimming drops fonts that add nothing to those before them, and one of
    // these may cover the most by itself.
    FcFontSet* sorted = FcFontSort(nullptr, wanted, FcFalse, nullptr, &result);
    FcPatternDestroy(wanted);
    // A candidate has to beat the usual font: if that covers 50 of 60 and the candidates 50, 58
    // and 58, the second is taken.
    FcChar32 best = usualSet != nullptr ? FcCharSetIntersectCount(needed, usualSet) : 0;
    FcCharSet* bestSet = usualSet;
    for (int k = 0; sorted != nullptr && k < sorted->nfont; ++k) {
      FcCharSet* set = CharSetOfFont(sorted->fonts[k]);
      FcChar32 covered = set != nullptr ? FcCharSetIntersectCount(needed, set) : 0;
      // The first in fontconfig's order among those that cover the most.
      if (covered > best) {
        best = covered;
        bestSet = set;
        family = FamilyOfFont(sorted->fonts[k]);
      }
    }
    // Must come before the font set and the usual pattern are destroyed, since one of them owns
    // this set.
    RememberChosen(bestSet);
    if (sorted != nullptr) FcFontSetDestroy(sorted);
  } else {
    RememberChosen(usualSet);
  }
  if (usual != nullptr) FcPatternDestroy(usual);
  FcCharSetDestroy(needed);
  return family;
}

bool ChosenFontCovers(const std::vector<unsigned>& characters) {
  if (chosenSet == nullptr) return false;
  for (unsigned code : characters) {
    if (!FcCharSetHasChar(chosenSet, code)) return false;
  }
  return true;
}
