// Which installed font draws a set of characters, through fontconfig: the font that the family
// "sans" gives when it covers them (the font the bar has always used), else the sans-serif font
// that covers them best, preferring the fonts made for the language.
#pragma once

#include <string>
#include <vector>

// The characters of a UTF-8 text, each once; invalid bytes are passed over.
std::vector<unsigned> CharactersOf(const std::string& utf8);
// The language of the locale (LC_ALL, LC_CTYPE, LANG) as fontconfig names it ("ja", "pt-br"),
// "" for C and POSIX.
std::string LocaleLanguage();
// The family to draw these characters and the language's with: "" when "sans" covers them,
// else the family of the installed font that covers most of them.
std::string CoveringFamily(const std::vector<unsigned>& characters, const std::string& language);
// True when the font CoveringFamily chose last has every one of these characters.
bool ChosenFontCovers(const std::vector<unsigned>& characters);
