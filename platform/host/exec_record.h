// What the start operation keeps of its calls: show commands are not honoured on this host, only
// noted, so that whoever wants to know what a program was asked to look like can find out.
#pragma once

#include "platform/win/types.h"

namespace host {

// The show command of the last WinExec call; 0 before the first.
UINT LastShowCommand();

}  // namespace host
