// Texts handed to FLTK labels, which would otherwise take '@' as a symbol.
#pragma once

#include <string>

// Keeps '&' as the underline mark of menu texts; doubles '@'.
std::string MenuLabel(const char* text);
// Shows the text as it stands: doubles '@' and '&'.
std::string PlainLabel(const char* text);
