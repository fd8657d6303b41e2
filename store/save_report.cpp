/*
 * Keeps repeated save failures down to one message until a save succeeds or a new reporter is set.
 */
#include "store/save_report.h"

namespace {

SaveFailureReporter Reporter = nullptr;
bool Told = false;

}  // namespace

void SetSaveFailureReporter(SaveFailureReporter reporter) {
  Reporter = reporter;
  Told = false;
}

void ReportSaveFailure(const char* path) {
  if (Told || Reporter == nullptr) return;
  // Set before the call, so a save failing while the reporter runs is not told again.
  Told = true;
  Reporter(path);
}

void NoteSaveSucceeded() {
  Told = false;
}
