// What the item dialog proposes for a program path: a name and a work path. Plain text rules,
// apart from reading the name of a desktop launcher file.
#pragma once

#include <string>

struct ItemDefaults {
  std::string name;      // the file name, all but its first character in lower case
  std::string workPath;  // drive and directory
};

// From a path as given (a path in double quotes is taken without them). A desktop launcher's
// default name is its own Name.
ItemDefaults DeriveItemDefaults(const char* programPath);
// Upper-cases the program word of a command line in place (the quoted or first word); the
// arguments keep their case. ASCII letters only.
void UpperCaseProgramWord(char* commandLine);
// Puts a path with blanks into double quotes, in place, when it fits the buffer; false when it
// does not. Paths without blanks, and quoted ones, stay as they are.
bool QuotePathWithBlanks(char* path, int size);
// The path without the double quotes that group it.
std::string WithoutQuotes(const char* path);
