// Writing a whole store file safely: beside the old one first, then in its place.
#pragma once

// Writes MenuTable, the settings block and the first `records` records of ItemTable to a new
// file of its own in the directory of path (a DOS path), checking every write and the close,
// and only then renames it to path. 1 when done; 0 when anything failed, and then the file at
// path is as it was and the new file is gone.
int ReplaceStoreFile(const char* path, int records);
