// Where the desktop entries of the installed applications are: the applications folder of the
// user's data directory and of each system data directory.
#pragma once

#include <string>
#include <vector>

// The folders in the order in which an entry hides a later one of the same id: that of
// XDG_DATA_HOME (by default ~/.local/share), then those of XDG_DATA_DIRS (by default
// /usr/local/share and /usr/share). Relative paths in the variables do not count. Any argument
// may be null, as for an unset variable.
// The data directories themselves, in the same order, without their trailing slashes.
std::vector<std::string> DataDirsFor(const char* dataHome, const char* dataDirs, const char* home);
std::vector<std::string> DataDirs();
std::vector<std::string> ApplicationDirsFor(const char* dataHome, const char* dataDirs,
                                            const char* home);
// The same from the environment.
std::vector<std::string> ApplicationDirs();
