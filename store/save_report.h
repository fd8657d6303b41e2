// Telling the user that the store could not be saved: at every failed save, whatever its
// cause, but one box at a time.
#pragma once

// Shows the message; gets the path of the store file. kvmain sets one at start-up; without one
// nothing is shown.
using SaveFailureReporter = void (*)(const char* path);

void SetSaveFailureReporter(SaveFailureReporter reporter);
// Hands the failure to the reporter, unless its box for an earlier failure is still open.
void ReportSaveFailure(const char* path);
