#include "converter/run_converter.h"

#include <cstdio>

#include "converter/converted_store.h"
#include "converter/old_settings.h"
#include "converter/store_path.h"
#include "platform/win/dos.h"
#include "platform/win/user.h"

namespace {

constexpr int CurrentDirSize = 256;
constexpr int MessageSize = StorePathSize + 64;

void ReportCompletion() {
  char text[MessageSize];
  std::snprintf(text, sizeof text, "The conversion is complete!\n%d entries in the file.",
                EntryCount);
  MessageBox(0, text, ConverterCaption, MB_OK);
}

void ReportWriteFailure(const char* dir) {
  char path[StorePathSize];
  FormatFilePath(dir, StoreFileName, path, sizeof path);
  char text[MessageSize];
  std::snprintf(text, sizeof text, "%s could not be written:\n%s", StoreFileName, path);
  MessageBox(0, text, ConverterCaption, MB_OK | MB_ICONSTOP);
}

}  // namespace

int RunConverter() {
  char dir[CurrentDirSize];
  if (_getcwd(dir, sizeof dir) == nullptr) dir[0] = '\0';  // the bare name then stands for it

  ReadOldSettings();

  if (!WriteConvertedStore(dir)) {
    ReportWriteFailure(dir);
    return 0;
  }
  ReportCompletion();
  return 1;
}

int ExitStatusFor(int result) {
  return result == 1 ? 0 : 2;
}
