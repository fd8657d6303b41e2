/*
 * Decides whether a program's files stay beside it or go to the user's data directory, and makes
 * the latter ready. ProgramFilesDir only chooses a path; PrepareUserDataDir creates directories,
 * so it has to succeed before files are written there. The two global functions at the end serve
 * callers that use DOS paths, translating names and turning problems into DATADIR codes.
 */
#include "platform/host/user_data_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/drive_map.h"
#include "platform/host/home_dir.h"
#include "platform/win/kernel.h"

namespace host {

namespace {

constexpr const char* ProgramName = "kelvanto";

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool UsableDirectory(const std::string& path) {
  // Creating a file in a directory takes both write and search permission.
  return IsDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

// mkdir -p with mode 0700 for every directory it makes.
bool MakePrivateDirs(const std::string& path) {
  if (IsDirectory(path)) return true;
  std::string::size_type slash = path.find_last_of('/');
  // Parents come first: with only /home/u present, /home/u/.local/share is made by recursing up to
  // /home/u, then creating .local and share on the way back. The test for slash > 0 ends the
  // recursion at the root.
  if (slash != std::string::npos && slash > 0 && !MakePrivateDirs(path.substr(0, slash))) {
    return false;
  }
  // EEXIST is no failure if another process made the directory since the check above.
  return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(path));
}

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

bool IsInstallDirectory(const std::string& hostDir) {
  std::string::size_type slash = hostDir.find_last_of('/');
  std::string last = slash == std::string::npos ? hostDir : hostDir.substr(slash + 1);
  if (last == "bin" || last == "sbin") return true;
  for (const char* tree : {"/usr", "/opt", "/bin", "/sbin"}) {
    std::size_t length = std::strlen(tree);
    // The tree's name must end at a slash or at the end of the path: /usr/games matches /usr,
    // /usrdata does not.
    if (hostDir.compare(0, length, tree) == 0 &&
        (hostDir.size() == length || hostDir[length] == '/')) {
      return true;
    }
  }
  return false;
}

bool ProgramDirIsUsers(const std::string& hostDir) {
  return !IsInstallDirectory(hostDir) && UsableDirectory(hostDir);
}

std::string UserDataDirFor(const char* xdgDataHome, const char* home) {
  if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/" + ProgramName;
  if (IsAbsolute(home)) return std::string(home) + "/.local/share/" + ProgramName;
  return "";
}

std::string UserDataDir() {
  // The account's home stands in for an unset HOME, as it does for the launchers.
  return UserDataDirFor(std::getenv("XDG_DATA_HOME"), HomeDirectory().c_str());
}

DataDirProblem PrepareUserDataDir(std::string& culprit) {
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  std::string dir = UserDataDir();
  if (dir.empty()) {
    culprit = "~/.local/share";
    return DataDirProblem::Missing;
  }
  // Has to come before MakePrivateDirs, which would create the missing directory as a parent.
  if (IsAbsolute(xdgDataHome) && !IsDirectory(xdgDataHome)) {
    culprit = xdgDataHome;
    return DataDirProblem::Missing;
  }
  culprit = dir;
  if (!MakePrivateDirs(dir) || !UsableDirectory(dir)) return DataDirProblem::Unwritable;
  culprit.clear();
  return DataDirProblem::None;
}

std::string ProgramFilesDir(const std::string& hostDir) {
  return ProgramDirIsUsers(hostDir) ? hostDir : UserDataDir();
}

std::string RunningProgramDir() {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  // readlink writes no terminating NUL, so the length comes from its result.
  std::string path(exe, std::size_t(n));
  std::string::size_type slash = path.find_last_of('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace host

BOOL IsUsersDirectory(LPCSTR dir) {
  std::string hostPath;
  if (dir == nullptr || !host::DosToHost(dir, hostPath)) return FALSE;
  while (hostPath.size() > 1 && hostPath.back() == '/') hostPath.pop_back();
  return host::ProgramDirIsUsers(hostPath) ? TRUE : FALSE;
}

int GetUserDataDir(char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return DATADIR_MISSING;
  std::string culprit;
  int problem = 0;
  switch (host::PrepareUserDataDir(culprit)) {
    case host::DataDirProblem::Missing:
      problem = DATADIR_MISSING;
      break;
    case host::DataDirProblem::Unwritable:
      problem = DATADIR_UNWRITABLE;
      break;
    case host::DataDirProblem::None: {
      std::string dir = host::UserDataDir();
      std::string dos;
      // The name needs two more bytes, for the backslash and the NUL: a 7-character name fits a
      // size of 9 but not 8.
      if (!host::HostToDos(dir, dos) || int(dos.size()) + 1 >= size) {
        culprit = dir;
        problem = DATADIR_NODOSNAME;
        break;
      }
      dos += '\\';
      std::memcpy(buffer, dos.c_str(), dos.size() + 1);
      return 0;
    }
  }
  // On failure the buffer carries the directory concerned, cut to fit with its NUL.
  std::string shown = culprit.substr(0, std::size_t(size - 1));
  std::memcpy(buffer, shown.c_str(), shown.size() + 1);
  return problem;
}
