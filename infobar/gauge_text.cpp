/*
 * Tries a gauge's text in ever shorter forms and takes the first that fits the room. FitGaugeText
 * prints the figure once, and Format joins it with each form's label and unit. The first form is
 * also kept as the whole text, whichever one is drawn.
 */
#include "infobar/gauge_text.h"

#include <cstdio>
#include <cstring>

namespace {

// snprintf cuts at 31 characters, so the copy and its terminator fit in text.
int Format(char (&text)[32], const char* label, const char* number, const char* unit, bool blanks) {
  char formed[32];
  int length = std::snprintf(formed, sizeof formed, "%s%s%s", label, number, unit);
  if (length < 0) return 0;
  int kept = 0;
  for (int k = 0; formed[k] != '\0'; ++k) {
    if (blanks || formed[k] != ' ') text[kept++] = formed[k];
  }
  text[kept] = '\0';
  return kept;
}

}  // namespace

GaugeText FitGaugeText(const char* label, bool known, std::int32_t number, const char* unit,
                       int room, const std::function<int(const char* text, int count)>& width) {
  GaugeText fitted;
  char figure[16] = {};
  if (known) std::snprintf(figure, sizeof figure, "%3d", static_cast<int>(number));
  // Widest first; a gauge without a figure has its label only.
  struct Form {
    const char* label;
    const char* unit;
    bool blanks;
  };
  // For "C: ", 42 and "%" the last three give "C:42%", "42%" and "42".
  const Form withFigure[] = {
      {label, unit, true}, {label, unit, false}, {"", unit, false}, {"", "", false}};
  const Form withoutFigure[] = {{label, "", false}};
  const Form* forms = known ? withFigure : withoutFigure;
  const int count = known ? 4 : 1;
  fitted.wholeLength = Format(fitted.whole, forms[0].label, figure, forms[0].unit, forms[0].blanks);
  for (int k = 0; k < count; ++k) {
    char text[32];
    int length = Format(text, forms[k].label, figure, forms[k].unit, forms[k].blanks);
    // An empty text counts as fitting, and without a measure the first form is taken.
    if (length > 0 && width && width(text, length) > room) continue;
    std::memcpy(fitted.text, text, sizeof text);
    fitted.length = length;
    // Blanks say nothing: a text without them still says all.
    fitted.isWhole =
        std::strcmp(forms[k].label, label) == 0 && std::strcmp(forms[k].unit, forms[0].unit) == 0;
    return fitted;
  }
  // No form fitted: text stays empty while whole keeps everything.
  fitted.isWhole = fitted.wholeLength == 0;
  return fitted;
}
