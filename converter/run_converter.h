// The converter's start routine.
#pragma once

constexpr char ConverterCaption[] = "Kelvanto II Converter";

// Converts KELVANTO.INI of the current directory into KELVANTO.STP there and reports the
// outcome in a message box. 1 when the store was written; 0 when it could not be, when the
// current directory has no DOS name, or when there is no old file or it is too large to be one;
// then the store is left as it was.
int RunConverter();
// The process's exit status for the start routine's result: 0 for success, 2 when nothing was
// converted.
int ExitStatusFor(int result);
