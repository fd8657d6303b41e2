// Which icon a program has: a desktop entry's Icon key; for any other program the icon named
// like its file (xterm, gimp), where the theme has one; none for a document or a folder.
#pragma once

#include <string>

#include "platform/host/program_search.h"

namespace icons {

// The icon name or absolute icon path of the program; "" for none.
std::string IconNameOf(const host::Program& program);

}  // namespace icons
