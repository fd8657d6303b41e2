// kvdump FILE [--json]: lists what a store file holds.
#pragma once

#include <ostream>

// 0 when the file was read (notes say what is odd about it), 1 when it is missing, unreadable
// or shorter than its header, or the arguments are wrong.
int RunKvdump(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
