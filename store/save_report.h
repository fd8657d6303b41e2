// Telling the user that the store could not be saved: once, until a save succeeds again.
#pragma once

// Shows the message; gets the path of the store file. kvmain sets one at start-up; without one
// nothing is shown.
using SaveFailureReporter = void (*)(const char* path);

void SetSaveFailureReporter(SaveFailureReporter reporter);
// Hands the failure to the reporter, unless it was told already since the last success.
void ReportSaveFailure(const char* path);
// A save succeeded: the next failure is told again.
void NoteSaveSucceeded();
