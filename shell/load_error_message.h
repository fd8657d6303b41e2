// The message shown for a start that failed with a code from 0 to 32.
#pragma once

#include <string>

#include "platform/win/types.h"

// Builds the whole text for the code from the string table; never cut.
std::string LoadErrorMessage(UINT code);
