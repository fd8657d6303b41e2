/*
 * Translates between DOS paths and host paths through one process-wide table of drive roots,
 * current directories and the current drive. The table fills itself on first access, from the
 * environment and the working directory. A DOS path is first folded, as text alone, to a drive and
 * an absolute directory, then matched against the disk component by component; the way back picks
 * the mapped root that holds the host path most closely. Nothing here calls chdir: callers that
 * change the recorded drive or directory move the process themselves.
 */
#include "platform/host/drive_map.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

struct DriveState {
  std::array<std::string, LastDrive + 1> roots;    // host directory, "" when unmapped
  std::array<std::string, LastDrive + 1> curDirs;  // DOS form, "\" at first
  int current = 3;
  bool ready = false;
};

DriveState& State() {
  static DriveState state;
  if (!state.ready) {
    // Set before ResetDrives runs, because ResetDrives calls State itself and would otherwise
    // recurse without end.
    state.ready = true;
    ResetDrives();
  }
  return state;
}

// Folds lower case to upper; 0, which is no drive, marks anything but a letter, so 'd' gives 4 and
// '1' gives 0.
int LetterToDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  return letter - 'A' + 1;
}

std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Either slash separates and empty components vanish: "\A\\B/" gives A and B, so leading, doubled
// and trailing slashes leave no trace.
std::vector<std::string> SplitComponents(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string JoinDos(const std::vector<std::string>& parts) {
  if (parts.empty()) return "\\";
  std::string out;
  for (const auto& p : parts) out += "\\" + p;
  return out;
}

bool Exists(const std::string& hostPath) {
  struct stat info;
  // lstat does not follow a final link, so a dangling link still counts as an entry with that
  // name.
  return ::lstat(hostPath.c_str(), &info) == 0;
}

// The one entry of a directory that matches a name without regard to case, or "" when none or
// several do.
std::string FindCaseless(const std::string& hostDir, const std::string& name) {
  DIR* dir = ::opendir(hostDir.c_str());
  if (dir == nullptr) return "";
  std::string found;
  int matches = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0 && ++matches == 1) found = entry->d_name;
  }
  ::closedir(dir);
  // On this host the case is part of a name: of two names that differ in it alone, neither is
  // the one meant more than the other, and taking either would start the wrong file.
  return matches == 1 ? found : "";
}

}  // namespace

void ResetDrives() {
  DriveState& state = State();
  for (auto& root : state.roots) root.clear();
  for (auto& dir : state.curDirs) dir = "\\";
  state.roots[3] = "/";
  if (const char* setting = std::getenv("KELVANTO_DRIVES")) {
    std::string text = setting;
    size_t start = 0;
    while (start <= text.size()) {
      // With "D=/mnt/data;E=/media/usb" the first entry ends at 11 and the next starts at 12. An
      // entry without a single letter before "=", or without an absolute directory after it, is
      // skipped; a repeated letter takes the last valid one.
      size_t end = text.find(';', start);
      if (end == std::string::npos) end = text.size();
      std::string entry = text.substr(start, end - start);
      size_t eq = entry.find('=');
      if (eq == 1) {
        int drive = LetterToDrive(entry[0]);
        std::string dir = WithoutTrailingSlashes(entry.substr(2));
        if (drive != 0 && !dir.empty() && dir[0] == '/') state.roots[drive] = dir;
      }
      start = end + 1;
    }
  }
  state.current = 3;
  char cwd[4096];
  std::string dos;
  // The roots must be complete by now, because HostToDos searches them. The substr(2) below drops
  // letter and colon, so "D:\a" records "\a".
  if (::getcwd(cwd, sizeof cwd) != nullptr && HostToDos(cwd, dos)) {
    int drive = LetterToDrive(dos[0]);
    state.current = drive;
    state.curDirs[drive] = dos.substr(2);
  } else {
    for (int d = FirstDrive; d <= LastDrive; ++d) {
      if (!state.roots[d].empty()) {
        state.current = d;
        break;
      }
    }
  }
}

std::string DriveRoot(int drive) {
  if (drive < FirstDrive || drive > LastDrive) return "";
  return State().roots[drive];
}

bool DriveExists(int drive) {
  return !DriveRoot(drive).empty();
}

int CurrentDrive() {
  return State().current;
}

std::string CurrentDirOf(int drive) {
  if (drive < FirstDrive || drive > LastDrive) return "\\";
  return State().curDirs[drive];
}

void SetCurrentDirOf(int drive, const std::string& dosDir) {
  if (drive >= FirstDrive && drive <= LastDrive) State().curDirs[drive] = dosDir;
}

void SetCurrentDrive(int drive) {
  if (DriveExists(drive)) State().current = drive;
}

bool ResolveDos(const std::string& path, DosPath& out) {
  std::string rest = path;
  int drive = CurrentDrive();
  if (rest.size() >= 2 && rest[1] == ':') {
    drive = LetterToDrive(rest[0]);
    rest = rest.substr(2);
  }
  if (!DriveExists(drive)) return false;
  std::vector<std::string> parts;
  bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  // A relative path starts from the components of that drive's own directory: from "\HOME\ANN",
  // "..\X" pops ANN and gives "\HOME\X". A bare "D:" adds nothing and so names D's current
  // directory.
  if (!absolute) parts = SplitComponents(CurrentDirOf(drive));
  for (const auto& part : SplitComponents(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  out.drive = drive;
  out.dosDir = JoinDos(parts);
  return true;
}

std::string SpeltHostPath(const DosPath& path) {
  std::string whole = DriveRoot(path.drive);
  for (const auto& part : SplitComponents(path.dosDir)) whole = JoinHost(whole, part);
  return whole;
}

std::string HostPathOf(const DosPath& path) {
  // Most paths are spelt as they are on disk: one look settles them.
  std::string whole = SpeltHostPath(path);
  if (Exists(whole)) return whole;

  // Walks down from the root, taking the disk's spelling while it can: "\HOME\NEW" on "/" with
  // only "/home" present gives "/home/NEW".
  std::string host = DriveRoot(path.drive);
  bool matching = true;
  for (const auto& part : SplitComponents(path.dosDir)) {
    std::string found = matching ? FindEntry(host, part) : "";
    if (found.empty()) {
      matching = false;  // nothing below a missing component can exist
      host = JoinHost(host, part);
    } else {
      host = found;
    }
  }
  return host;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string FindEntry(const std::string& hostDir, const std::string& name) {
  std::string exact = JoinHost(hostDir, name);
  if (Exists(exact)) return exact;
  std::string other = FindCaseless(hostDir, name);
  return other.empty() ? "" : JoinHost(hostDir, other);
}

bool IsHostDirectory(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DosToHost(const std::string& dosPath, std::string& hostPath) {
  DosPath resolved;
  if (!ResolveDos(dosPath, resolved)) return false;
  hostPath = HostPathOf(resolved);
  return true;
}

bool HostToDos(const std::string& hostPath, std::string& dosPath) {
  const DriveState& state = State();
  int best = 0;
  size_t bestLength = 0;
  for (int d = FirstDrive; d <= LastDrive; ++d) {
    const std::string& root = state.roots[d];
    if (root.empty()) continue;
    // The character after the root must be a slash, or the path must end there, so "/mnt/data"
    // holds "/mnt/data/a" but not "/mnt/database".
    bool inside = root == "/" ? (!hostPath.empty() && hostPath[0] == '/')
                              : (hostPath.compare(0, root.size(), root) == 0 &&
                                 (hostPath.size() == root.size() || hostPath[root.size()] == '/'));
    // The longest root wins: with C: on "/" and D: on "/mnt/data", lengths 1 and 9, "/mnt/data/a"
    // becomes "D:\a". Of equal roots the lowest letter stays.
    if (inside && (best == 0 || root.size() > bestLength)) {
      best = d;
      bestLength = root.size();
    }
  }
  if (best == 0) return false;
  std::string below = state.roots[best] == "/" ? hostPath : hostPath.substr(bestLength);
  dosPath = std::string(1, char('A' + best - 1)) + ":" + JoinDos(SplitComponents(below));
  return true;
}

int WorkingDirWithoutDosName() {
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return errno == ENOENT ? ENOENT : ENAMETOOLONG;
  std::string dos;
  // A nonzero result means the recorded current drive need not be where the process is, which is
  // why _getcwd asks here first.
  return HostToDos(cwd, dos) ? 0 : ENODEV;
}

}  // namespace host
