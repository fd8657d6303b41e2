// Starting the program a desktop launcher file describes.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

namespace host {

// Runs the command of a launcher file (host path), never through a shell. The field codes stand
// for files the desktop would pass; the command line's own arguments follow the Exec words
// instead. Returns a start code.
UINT StartDesktopEntry(const std::string& entryFile, const std::vector<std::string>& arguments,
                       UINT showCommand);

}  // namespace host
