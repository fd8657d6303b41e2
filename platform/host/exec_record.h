// What the start operation keeps of its calls. The host has no window of a program to show when
// it starts, so the show command is noted and handed to whoever can apply it once the program's
// first window appears (the FLTK view).
#pragma once

#include "platform/win/types.h"

namespace host {

// The show command of the last WinExec call; 0 before the first.
UINT LastShowCommand();

// Told of each program started, with its process id and the show command it was given.
using StartObserver = void (*)(int processId, UINT showCommand);
void ObserveStarts(StartObserver observer);

}  // namespace host
