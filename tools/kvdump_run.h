// kvdump [FILE] [--json]: lists what a store file holds, by default the bar's.
#pragma once

#include <ostream>

// 0 when the file was read (notes say what is odd about it) and after --help and --version, 1
// when it is missing, unreadable or shorter than its header, 2 when the arguments are wrong.
int RunKvdump(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
