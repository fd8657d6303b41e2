// A text too long for its room, shortened in its middle: titles that differ only at their end
// (or only at their start) stay told apart.
#pragma once

#include <functional>
#include <string>

// The text as it stands when it fits `room` by `width`; otherwise its start and its end with
// "…" between, the end given the odd character, never cut inside a UTF-8 character. At the
// least the ellipsis alone.
std::string MiddleEllipsis(const std::string& text, int room,
                           const std::function<int(const std::string&)>& width);
