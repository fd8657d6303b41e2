// The user's home directory, where a desktop starts the programs of its launchers.
#pragma once

#include <string>

namespace host {

// $HOME when it is an absolute path, else the home of the user's account; "" when neither gives
// one.
std::string HomeDirectory();

}  // namespace host
