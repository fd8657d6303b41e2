// A strict check of JSON syntax, enough to tell whether the listing parses.
#pragma once

#include <string>

// True when `text` is one JSON value (with surrounding white space) and plain ASCII. On false,
// `where` is the offset of the first fault.
bool IsAsciiJson(const std::string& text, std::size_t* where = nullptr);
