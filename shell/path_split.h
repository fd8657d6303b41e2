// Taking a path or a whole command line apart into drive, directory, name and extension.
#pragma once

constexpr int PathPartSize = 256;

struct PathParts {
  char drive[PathPartSize];  // "C:" or ""
  char dir[PathPartSize];    // up to and including the last backslash or slash, or ""
  char name[PathPartSize];
  char ext[PathPartSize];  // from the last full stop after the directory, or ""
};

// Splits the whole text (arguments included); each part is cut to 255 characters.
void SplitPath(const char* text, PathParts& parts);
// Changes the ASCII letters a to z into A to Z, nothing else.
void UpperCaseAscii(char* text);
