// Where the program keeps its own files. Beside the program file while the user may write there;
// an installed program's directory belongs to the system, so its files go to the user's data
// directory instead ($XDG_DATA_HOME/kelvanto, by default ~/.local/share/kelvanto).
#pragma once

#include <string>

namespace host {

// True for a directory that programs are installed into: a bin or sbin directory (of any prefix,
// ~/.local included), and whatever lies in the system's trees /usr, /opt, /bin and /sbin, which
// are the package manager's whoever may write there. Such a directory holds programs, no data.
bool IsInstallDirectory(const std::string& hostDir);
// True when the program may keep its files in its own directory: the user may write there and it
// is no install directory.
bool ProgramDirIsUsers(const std::string& hostDir);

// The user's data directory of the program: $XDG_DATA_HOME/kelvanto when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/kelvanto; "" when neither gives one. Either argument may
// be null.
std::string UserDataDirFor(const char* xdgDataHome, const char* home);
// The same from the environment.
std::string UserDataDir();

enum class DataDirProblem { None, Missing, Unwritable };

// Makes the user's data directory ready: the default one is made with mode 0700 where it is
// missing, parents included; a directory that XDG_DATA_HOME names must be there already (a
// missing one is the user's mistake or an absent disk, and the store is not put elsewhere). On a
// problem, culprit is the directory it concerns.
DataDirProblem PrepareUserDataDir(std::string& culprit);

// Where the program whose file lies in hostDir keeps its files, as the rules above choose it;
// nothing is made.
std::string ProgramFilesDir(const std::string& hostDir);
// The directory of the running program's file; "" when it cannot be read.
std::string RunningProgramDir();

}  // namespace host
