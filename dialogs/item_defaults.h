// What the item dialog proposes for a program path: a name and a work path. Plain text rules,
// apart from reading the name of a desktop launcher file.
#pragma once

#include <string>

struct ItemDefaults {
  std::string name;      // the file name, all but its first character in lower case
  std::string workPath;  // drive and directory
};

// From a path as given (a path in double quotes is taken without them). A desktop launcher's
// default name is its own Name for the user's language, and its work path the home directory.
ItemDefaults DeriveItemDefaults(const char* programPath);
// Upper-cases the drive letter of a path or of a command line's program word, in place. The
// rest keeps its case: on this host the case is part of a file's name.
void UpperCaseDriveLetter(char* path);
// Makes a path from the host one word of a command line, in place: a path with blanks goes into
// double quotes. False when it cannot be one: once quoted it does not fit the buffer, or it holds a
// double quote itself (a command line has no escape for one, so the name would split into
// another program and its arguments).
bool QuotePathWithBlanks(char* path, int size);
// The path without the double quotes that group it.
std::string WithoutQuotes(const char* path);
