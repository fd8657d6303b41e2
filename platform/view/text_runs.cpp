#include "platform/view/text_runs.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace textruns {

namespace {

struct Decoded {
  char32_t code;
  int byte;  // where it starts in the text
};

// HarfBuzz reads the UTF-8 (a stray byte becomes U+FFFD) and says where each character starts.
void Decode(const char* text, int length, std::vector<Decoded>& characters) {
  // One buffer for the thread, kept: texts are read one after another.
  thread_local hb_buffer_t* const buffer = hb_buffer_create();
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf8(buffer, text, length, 0, length);
  unsigned count = 0;
  hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  characters.resize(count);
  for (unsigned k = 0; k < count; ++k) {
    characters[k] = Decoded{char32_t(infos[k].codepoint), int(infos[k].cluster)};
  }
}

// Characters that belong to the one before them in drawing: marks, joiners, variation
// selectors, emoji skin tones and tags.
bool ContinuesCluster(hb_unicode_funcs_t* unicode, char32_t c) {
  hb_unicode_general_category_t category = hb_unicode_general_category(unicode, c);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || c == 0x200C || c == 0x200D ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// An emoji presentation selector asks for the colour picture; so does a pictograph beyond the
// first plane (faces, objects, transport), unless a text presentation selector follows it.
bool WantsColour(hb_unicode_funcs_t* unicode, char32_t c, char32_t next) {
  if (next == 0xFE0F) return true;
  return next != 0xFE0E && c >= 0x1F000 &&
         hb_unicode_general_category(unicode, c) == HB_UNICODE_GENERAL_CATEGORY_OTHER_SYMBOL;
}

bool IsOwnScript(hb_script_t script) {
  return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Characters common to all scripts (blanks, digits, punctuation) and marks take the script of
// the text before them in the same direction, else of the text after them.
void Scripts(hb_unicode_funcs_t* unicode, const std::vector<Decoded>& characters,
             const std::vector<FriBidiLevel>& levels, std::vector<hb_script_t>& scripts,
             std::vector<bool>& resolved) {
  const std::size_t count = characters.size();
  scripts.resize(count);
  resolved.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    scripts[k] = hb_unicode_script(unicode, characters[k].code);
    resolved[k] = IsOwnScript(scripts[k]);
  }
  for (std::size_t k = 1; k < count; ++k) {
    if (!resolved[k] && resolved[k - 1] && levels[k] == levels[k - 1]) {
      scripts[k] = scripts[k - 1];
      resolved[k] = true;
    }
  }
  hb_script_t next = HB_SCRIPT_LATIN;
  for (std::size_t k = count; k-- > 0;) {
    if (resolved[k]) {
      next = scripts[k];
    } else {
      scripts[k] = next;
    }
  }
}

// The line's bidi levels, and its characters' stored index at each place of display order;
// with the room the steps on the way take. One for the thread, kept: a text's first drawing
// makes none of these anew.
struct Ordered {
  std::vector<Decoded> characters;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiStrIndex> storedAt;
  std::vector<FriBidiChar> codes;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> lineLevels;
  std::vector<hb_script_t> scripts;
  std::vector<bool> resolved;
  std::vector<int> faceOf, runOf;
  std::vector<Run> runs;
  std::vector<bool> placed;
};

Ordered& Order(const char* text, int length) {
  thread_local Ordered line;
  line.characters.clear();
  if (text == nullptr || length <= 0) return line;
  Decode(text, length, line.characters);
  const int count = int(line.characters.size());
  if (count == 0) return line;

  std::vector<FriBidiChar>& codes = line.codes;
  codes.resize(count);
  for (int k = 0; k < count; ++k) codes[k] = FriBidiChar(line.characters[k].code);
  std::vector<FriBidiCharType>& types = line.types;
  std::vector<FriBidiBracketType>& brackets = line.brackets;
  types.resize(count);
  brackets.resize(count);
  line.levels.resize(count);
  fribidi_get_bidi_types(codes.data(), count, types.data());
  fribidi_get_bracket_types(codes.data(), count, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction,
                                          line.levels.data()) == 0) {
    std::fill(line.levels.begin(), line.levels.end(), FriBidiLevel(0));
    direction = FRIBIDI_PAR_LTR;
  }
  line.storedAt.resize(count);
  for (int k = 0; k < count; ++k) line.storedAt[k] = k;
  std::vector<FriBidiLevel>& lineLevels = line.lineLevels;
  lineLevels = line.levels;
  if (fribidi_reorder_line(0, types.data(), count, 0, direction, lineLevels.data(), nullptr,
                           line.storedAt.data()) == 0) {
    for (int k = 0; k < count; ++k) line.storedAt[k] = k;  // no memory: stored order
  }
  return line;
}

}  // namespace

std::vector<Character> CharactersOf(const char* text, int length) {
  const Ordered& line = Order(text, length);
  const int count = int(line.characters.size());
  std::vector<Character> characters(count);
  for (int k = 0; k < count; ++k) {
    characters[k].start = line.characters[k].byte;
    characters[k].length =
        (k + 1 < count ? line.characters[k + 1].byte : length) - line.characters[k].byte;
    characters[k].rightToLeft = FRIBIDI_LEVEL_IS_RTL(line.levels[k]);
  }
  for (int v = 0; v < count; ++v) characters[line.storedAt[v]].shown = v;
  return characters;
}

std::vector<Run> SplitIntoRuns(const char* text, int length, const FaceChoice& faces) {
  std::vector<Run> shown;
  // The same for the thread as Order's: the steps below fill the rest of it.
  Ordered& line = Order(text, length);
  const std::vector<Decoded>& characters = line.characters;
  const std::vector<FriBidiLevel>& levels = line.levels;
  const int count = int(characters.size());
  if (count == 0) return shown;
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();

  Scripts(unicode, characters, levels, line.scripts, line.resolved);
  const std::vector<hb_script_t>& scripts = line.scripts;
  std::vector<int>& faceOf = line.faceOf;
  faceOf.assign(count, 0);
  for (int k = 0; k < count; ++k) {
    const char32_t c = characters[k].code;
    if (k > 0 && ContinuesCluster(unicode, c)) {
      faceOf[k] = faceOf[k - 1];  // shaped with its base, which a face may draw without it
    } else if (k > 0 && characters[k - 1].code == 0x200D && faces.has &&
               faces.has(faceOf[k - 1], c)) {
      faceOf[k] = faceOf[k - 1];  // the next part of an emoji joined by a zero-width joiner
    } else if (faces.faceFor) {
      const char32_t next = k + 1 < count ? characters[k + 1].code : 0;
      faceOf[k] = faces.faceFor(c, WantsColour(unicode, c, next));
    }
  }

  // Runs in stored order, each of one level, script and face.
  std::vector<Run>& runs = line.runs;
  runs.clear();
  std::vector<int>& runOf = line.runOf;
  runOf.resize(count);
  for (int k = 0; k < count; ++k) {
    if (k == 0 || levels[k] != levels[k - 1] || scripts[k] != scripts[k - 1] ||
        faceOf[k] != faceOf[k - 1]) {
      Run run;
      run.start = characters[k].byte;
      run.rightToLeft = FRIBIDI_LEVEL_IS_RTL(levels[k]);
      run.face = faceOf[k];
      run.script = std::uint32_t(scripts[k]);
      runs.push_back(run);
    }
    runOf[k] = int(runs.size()) - 1;
  }
  for (std::size_t r = 0; r < runs.size(); ++r) {
    int end = r + 1 < runs.size() ? runs[r + 1].start : length;
    runs[r].length = end - runs[r].start;
  }

  // Display order: the runs as their first characters come in FriBiDi's visual order.
  shown.reserve(runs.size());
  std::vector<bool>& placed = line.placed;
  placed.assign(runs.size(), false);
  for (int v = 0; v < count; ++v) {
    int r = runOf[line.storedAt[v]];
    if (!placed[r]) {
      placed[r] = true;
      shown.push_back(runs[r]);
    }
  }
  return shown;
}

}  // namespace textruns
