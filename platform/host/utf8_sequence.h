// UTF-8 read one character at a time: the text the bar and the importer write, and names from
// the host.
#pragma once

#include <cstddef>
#include <string>

// The code point of the well-formed UTF-8 sequence at bytes[at], and its length; 0 when the
// bytes there are no such sequence (a stray byte, an overlong form, a surrogate).
int Utf8Sequence(const std::string& bytes, std::size_t at, unsigned& code);
