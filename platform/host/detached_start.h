// Starting a host program detached from the bar: its own session, reaped by the system, with a
// failure to start it reported at once through a pipe that closes on a successful exec.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

namespace host {

// Runs file with the words as its argument vector, in dir when one is given, else in the current
// directory. Returns a start code; a started program is told to the start observer together with
// the show command.
UINT StartDetached(const std::string& file, std::vector<std::string> words, const std::string& dir,
                   UINT showCommand);

}  // namespace host
