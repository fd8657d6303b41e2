// The two forms of the listing: lines for people, JSON for scripts.
#pragma once

#include <ostream>
#include <string>

#include "tools/kvdump_read.h"

void PrintText(const StoreDump& dump, std::ostream& out);
void PrintJson(const StoreDump& dump, std::ostream& out);
// A JSON object that says why the file could not be read.
void PrintJsonError(const StoreDump& dump, std::ostream& out);

// A string in double quotes for people: printable ASCII as it stands (backslashes too, so DOS
// paths stay readable), the quote as \", each character of well-formed UTF-8 in the characters
// of the locale (LC_CTYPE), as \uXXXX or \UXXXXXXXX where the locale cannot show it, and every
// other byte (controls, bytes of no UTF-8 sequence) as \xNN.
std::string TextString(const std::string& bytes);
// A JSON string literal in plain ASCII whatever the file holds: quote and backslash escaped,
// control characters and DEL as \u00XX, the UTF-8 text the bar and the importer write as the
// characters it spells (\uXXXX, pairs beyond the first plane), and every other byte from 0x80
// up as \u00XX.
std::string JsonString(const std::string& bytes);

// "none", "GDI", "User", "memory", "drive C" .. "drive Z", or "unknown".
std::string GaugeTypeName(int nType);
// "Normal", "Maximized", "Minimized", or "unknown".
std::string ShowName(int bShow);
// The startup lines in use: those before the first empty one.
int StartupLinesInUse(const SETTINGSREC& settings);
