#include "store/save_report.h"

namespace {

SaveFailureReporter Reporter = nullptr;
// While the box is open, saves made meanwhile (a tick's, a second command's) add no box.
bool Telling = false;

}  // namespace

void SetSaveFailureReporter(SaveFailureReporter reporter) {
  Reporter = reporter;
  Telling = false;
}

void ReportSaveFailure(const char* path) {
  if (Telling || Reporter == nullptr) return;
  Telling = true;
  Reporter(path);
  Telling = false;
}
