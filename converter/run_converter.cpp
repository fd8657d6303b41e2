#include "converter/run_converter.h"

#include <errno.h>

#include <cstdio>

#include "converter/converted_store.h"
#include "converter/old_settings.h"
#include "converter/store_path.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "store/store_lock.h"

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

enum class OldFile { Readable, Missing, TooLarge, NoSettings };

// True when the section of the old file holds a key.
bool SectionHasKeys(const char* section) {
  char keys[4];
  return GetPrivateProfileString(section, nullptr, "", keys, sizeof keys, OldSettingsFile) > 0;
}

// A settings file is a few kilobytes; one above the limit is not one, and is not read. A name
// that is no regular file that can be read is no old file either: converting it would put an
// empty store in place of the user's.
OldFile OldFileState() {
  OFSTRUCT info;
  HFILE file = OpenFile(OldSettingsFile, &info, OF_READ);
  if (file == HFILE_ERROR) return OldFile::Missing;
  LONG size = _llseek(file, 0, 2);
  _lclose(file);
  if (size == HFILE_ERROR || size > MaxSettingsFileBytes) return OldFile::TooLarge;
  // An empty file, or one of another program (or no text at all), would convert into an empty
  // store in place of the user's: one with nothing in the sections read is no old file.
  if (!SectionHasKeys("Startup") && !SectionHasKeys("Menues")) return OldFile::NoSettings;
  return OldFile::Readable;
}

void ReportMissing(const char* dir) {
  char path[StorePathSize];
  FormatFilePath(dir, OldSettingsFile, path, sizeof path);
  char text[MessageSize];
  std::snprintf(text, sizeof text,
                "%s was not found or cannot be read:\n%s\nNothing was converted.", OldSettingsFile,
                path);
  MessageBox(0, text, ConverterCaption, MB_OK | MB_ICONSTOP);
}

void ReportNoSettings(const char* dir) {
  char path[StorePathSize];
  FormatFilePath(dir, OldSettingsFile, path, sizeof path);
  char text[MessageSize];
  std::snprintf(text, sizeof text,
                "%s holds no [Startup] or [Menues] settings:\n%s\nNothing was converted.",
                OldSettingsFile, path);
  MessageBox(0, text, ConverterCaption, MB_OK | MB_ICONSTOP);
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
  // Nothing else to do meanwhile: another program's save is waited for.
  SetStoreLockWait(ToolStoreLockWait);
  char dir[CurrentDirSize];
  if (_getcwd(dir, sizeof dir) == nullptr) {
    ReportNoDosName(errno);
    return 0;
  }
  switch (OldFileState()) {
    case OldFile::Missing:
      ReportMissing(dir);
      return 0;
    case OldFile::TooLarge:
      ReportTooLarge(dir);
      return 0;
    case OldFile::NoSettings:
      ReportNoSettings(dir);
      return 0;
    case OldFile::Readable:
      break;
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
