// The work path a converted entry gets from its command line.
#pragma once

// Drive and directory of the command line without its last argument, in capitals; "" when it
// names no drive. Cut to size - 1 characters.
void WorkPathFromCommand(const char* command, char* workPath, int size);
