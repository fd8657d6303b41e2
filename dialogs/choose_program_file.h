// The file-open browser with the four program filters, used by the item and startup dialogs and
// the Run Program command.
#pragma once

// Empties the 128-byte buffer, then lets the user browse. Non-zero when a file was chosen; its
// full path (at most 127 characters) is then in the buffer, else the buffer stays empty.
int ChooseProgramFile(char* buffer);
