// Names from the host (files, desktop entries, menu titles) as a terminal shows them in a
// program's messages: a control character in a hostile name would otherwise speak to the
// terminal itself (set its title, move its cursor, clear its screen).
#pragma once

#include <string>

// The text with every control character (C0, DEL, and C1 spelt in UTF-8) and every byte of no
// well-formed UTF-8 sequence written as \xNN; all else, backslashes too, as it stands.
std::string ShownText(const std::string& bytes);
