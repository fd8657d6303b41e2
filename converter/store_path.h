// Names of files in the current directory.
#pragma once

constexpr char StoreFileName[] = "KELVANTO.STP";
// The directory (at most 255 characters), a backslash and an 8.3 name.
constexpr int StorePathSize = 256 + 1 + 12 + 1;

// The directory followed by the name, with one backslash between them also when the directory
// is a drive's root ("C:\"). An empty directory gives the bare name.
void FormatFilePath(const char* dir, const char* name, char* path, int size);
