// DOS services as the C run time offers them: drives A = 1 .. Z = 26, a current drive and a
// current directory per drive; paths taken apart and upper-cased.
#pragma once

// Current drive number (1 = A).
int _getdrive();
// Selects a drive; 0 on success, -1 when the drive does not exist (the current one stays).
int _chdrive(int drive);
// Changes the current directory of the path's drive (the current drive when it names none);
// 0 on success, -1 when the path is empty or no such directory exists.
int _chdir(const char* path);
// Current drive and directory, as "C:\DIR\SUB" (the root as "C:\"). Null with errno ERANGE when
// it does not fit, and null when the process's working directory has no DOS name: errno ENOENT
// when it was removed, ENAMETOOLONG when its host path is too long, ENODEV when no drive holds it.
char* _getcwd(char* buffer, int size);
// Deletes a file; 0 on success, -1 on failure.
int _unlink(const char* path);
// Renames a file, replacing a file of the new name; 0 on success, -1 on failure.
int _rename(const char* oldPath, const char* newPath);

constexpr int PathPartSize = 256;

struct PathParts {
  char drive[PathPartSize];  // "C:" or ""
  char dir[PathPartSize];    // up to and including the last backslash or slash, or ""
  char name[PathPartSize];
  char ext[PathPartSize];  // from the last full stop after the directory, or ""
};

// Takes a path or a whole command line apart into drive, directory, name and extension. Splits
// the whole text (arguments included); each part is cut to 255 characters.
void SplitPath(const char* text, PathParts& parts);
// Changes the ASCII letters a to z into A to Z, nothing else.
void UpperCaseAscii(char* text);
