// The work path a converted entry gets from its command line, and the store's path.
#include <gtest/gtest.h>

#include <cstring>

#include "converter/store_path.h"
#include "converter/work_path.h"
#include "store/records.h"

namespace {

TEST(WorkPathFromCommand, TakesDriveAndDirectoryOfAllButTheLastArgument) {
  struct Case {
    const char* command;
    const char* workPath;
  };
  // The text after the last blank goes first, then what follows the last slash or backslash. In
  // "c:\apps\edit.exe /x /y" the "/y" goes, and the slash of "/x" ends the path. In "c:\my
  // apps\edit.exe" the blank inside the directory splits the name, which leaves "c:\my" and so
  // "C:\". A command that does not begin with a drive gives "".
  const Case cases[] = {
      {"c:\\apps\\edit.exe notes.txt", "C:\\APPS\\"},
      {"c:\\apps\\edit.exe", "C:\\APPS\\"},
      {"C:\\EDIT.EXE", "C:\\"},
      {"d:/games/sol.exe", "D:/GAMES/"},
      {"e:prog.exe", "E:"},
      {"edit.exe notes.txt", ""},
      {"\\apps\\edit.exe", ""},
      {"apps\\edit.exe c:\\docs\\a.txt", ""},
      {"", ""},
      // Only the last argument goes, so the split runs over the others.
      {"c:\\apps\\edit.exe d:\\docs\\a.txt b.txt", "C:\\APPS\\EDIT.EXE D:\\DOCS\\"},
      {"c:\\apps\\edit.exe /x /y", "C:\\APPS\\EDIT.EXE /"},
      {"c:\\my apps\\edit.exe", "C:\\"},
      {"c:\\apps\\edit.exe ", "C:\\APPS\\"},
      // Only ASCII letters change case.
      {"c:\\\xe4pfel\\x.exe", "C:\\\xe4PFEL\\"},
  };
  for (const Case& c : cases) {
    char workPath[WorkDirSize];
    // The filling makes a missing terminator or an untouched buffer show, above all where "" is
    // expected.
    std::memset(workPath, 'x', sizeof workPath);
    WorkPathFromCommand(c.command, workPath, sizeof workPath);
    EXPECT_STREQ(workPath, c.workPath) << c.command;
  }
}

TEST(WorkPathFromCommand, StaysInsideTheFieldForAnyCommand) {
  // The command is 2 + 400 + 6 = 408 characters long, so its directory part has to be cut.
  std::string command = "c:";
  for (int k = 0; k < 100; ++k) command += "\\dir";
  command += "\\b.exe";
  // The 8 bytes past the size passed in are a guard that must still hold 'x' afterwards.
  char field[WorkDirSize + 8];
  std::memset(field, 'x', sizeof field);
  WorkPathFromCommand(command.c_str(), field, WorkDirSize);
  EXPECT_EQ(std::strlen(field), size_t(WorkDirSize - 1));
  EXPECT_EQ(std::string(field + WorkDirSize, 8), std::string(8, 'x'));
}

TEST(FormatFilePath, PutsOneBackslashBetweenDirectoryAndName) {
  struct Case {
    const char* dir;
    const char* path;
  };
  // A root such as "C:\" brings its own backslash, and an empty directory must add none.
  const Case cases[] = {
      {"C:\\HOME\\ANN", "C:\\HOME\\ANN\\KELVANTO.STP"},
      {"C:\\", "C:\\KELVANTO.STP"},
      {"D:\\", "D:\\KELVANTO.STP"},
      {"", "KELVANTO.STP"},
  };
  for (const Case& c : cases) {
    char path[StorePathSize];
    FormatFilePath(c.dir, StoreFileName, path, sizeof path);
    EXPECT_STREQ(path, c.path) << c.dir;
  }
}

}  // namespace
