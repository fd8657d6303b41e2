// Texts handed to FLTK labels, which would otherwise take '@' as a symbol.
#pragma once

#include <string>

// Keeps '&' as the underline mark of menu texts; doubles '@'.
std::string MenuLabel(const char* text);
// Shows the text as it stands where '&' marks a mnemonic (menu entries): doubles '@' and '&'.
std::string PlainLabel(const char* text);
// Shows the text as it stands where '&' is no mark (plain boxes): doubles '@' only.
std::string SymbolFreeLabel(const char* text);
