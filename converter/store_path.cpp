/*
 * Joins directory and name with snprintf, so a path too long for the buffer is cut but still
 * terminated.
 */
#include "converter/store_path.h"

#include <cstdio>
#include <cstring>

void FormatFilePath(const char* dir, const char* name, char* path, int size) {
  size_t length = std::strlen(dir);
  bool endsInBackslash = length == 0 || dir[length - 1] == '\\';
  std::snprintf(path, size_t(size), endsInBackslash ? "%s%s" : "%s\\%s", dir, name);
}
