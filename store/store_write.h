// Writing a whole store file safely: beside the old one first, then in its place.
#pragma once

// Writes MenuTable, the settings block and the first `records` records of ItemTable to a new
// file of its own in the directory of path (a DOS path; of the file it names, when it is a
// symbolic link), with the old file's owner and mode, checking every write and the close, and
// syncs it to the disk; only then renames it over the old file and syncs the directory. 1 when
// done; 0 when anything failed, and then the file at path is as it was and the new file is gone.
int ReplaceStoreFile(const char* path, int records);
