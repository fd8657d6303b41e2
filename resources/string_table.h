// The string table's texts by number; null for a number it does not hold.
#pragma once

#include "platform/win/types.h"

const char* FindResourceString(UINT id);
