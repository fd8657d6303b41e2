#include "converter/run_converter.h"

#include <errno.h>

#include <cstdio>

#include "converter/converted_store.h"
#include "converter/old_settings.h"
#include "converter/store_path.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace {

constexpr int CurrentDirSize = 256;
constexpr int MessageSize = StorePathSize + 128;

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

const char* WhyNoDosName(int error) {
  switch (error) {
    case ENOENT:
      return "it was removed";
    case ENODEV:
      return "it lies on no drive";
    default:
      return "its name is too long";
  }
}

// Written anywhere else, the store would not be the one beside the old file.
void ReportNoDosName(int error) {
  char text[MessageSize];
  std::snprintf(text, sizeof text,
                "The current directory has no DOS name: %s.\nNothing was converted.",
                WhyNoDosName(error));
  MessageBox(0, text, ConverterCaption, MB_OK | MB_ICONSTOP);
}

// A settings file is a few kilobytes; one above the limit is not one, and is not read.
bool OldFileTooLarge() {
  OFSTRUCT info;
  HFILE file = OpenFile(OldSettingsFile, &info, OF_READ);
  if (file == HFILE_ERROR) return false;
  LONG size = _llseek(file, 0, 2);
  _lclose(file);
  return size == HFILE_ERROR || size > MaxSettingsFileBytes;
}

void ReportTooLarge(const char* dir) {
  char path[StorePathSize];
  FormatFilePath(dir, OldSettingsFile, path, sizeof path);
  char text[MessageSize];
  std::snprintf(text, sizeof text,
                "%s is larger than 16 MB and cannot be an old settings file:\n%s\n"
                "Nothing was converted.",
                OldSettingsFile, path);
  MessageBox(0, text, ConverterCaption, MB_OK | MB_ICONSTOP);
}

}  // namespace

int RunConverter() {
  char dir[CurrentDirSize];
  if (_getcwd(dir, sizeof dir) == nullptr) {
    ReportNoDosName(errno);
    return 0;
  }
  if (OldFileTooLarge()) {
    ReportTooLarge(dir);
    return 0;
  }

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
