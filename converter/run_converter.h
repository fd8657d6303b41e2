// The converter's start routine.
#pragma once

constexpr char ConverterCaption[] = "Kelvanto II Converter";

// Converts KELVANTO.INI of the current directory into KELVANTO.STP there and reports the
// outcome in a message box. 1 when the store was written, 0 when it could not be.
int RunConverter();
// The process's exit status for the start routine's result: 0 for success, 2 when the store
// could not be written.
int ExitStatusFor(int result);
