// The DOS drives of this platform: letters mapped onto host directories, a current drive and a
// current directory per drive.
#pragma once

#include <string>

namespace host {

constexpr int FirstDrive = 1;  // A
constexpr int LastDrive = 26;  // Z

// Sets up the map: C: is "/", then KELVANTO_DRIVES ("D=/mnt/data;E=/media/usb") adds or
// replaces letters. The current drive and directory follow the process's working directory.
// Runs by itself on first use; tests call it again after changing the environment.
void ResetDrives();

// Host directory of a drive (1 = A), or "" when the drive does not exist.
std::string DriveRoot(int drive);
bool DriveExists(int drive);

int CurrentDrive();
// Current directory of a drive as a DOS path without the drive: "\" or "\HOME\ANN".
std::string CurrentDirOf(int drive);
// Records a drive's current directory (DOS form, starting with a backslash).
void SetCurrentDirOf(int drive, const std::string& dosDir);
void SetCurrentDrive(int drive);

// A DOS path taken apart: its drive and the absolute directory components on that drive.
struct DosPath {
  int drive = 0;
  std::string dosDir;  // absolute, "\A\B", "\" for the root
};

// Resolves a DOS path (with or without drive, absolute or relative to the drive's current
// directory, "." and ".." folded). False when the drive does not exist.
bool ResolveDos(const std::string& path, DosPath& out);
// Host path of a resolved DOS path with each component as written, without looking at the disk.
std::string SpeltHostPath(const DosPath& path);
// Host path of a resolved DOS path: each component matched exactly first, then without regard
// to case when exactly one name matches so; a component that matches nothing, or several names
// that differ in case alone, is kept as written (a file about to be created, or none).
std::string HostPathOf(const DosPath& path);
// A host directory and a name joined with one slash.
std::string JoinHost(const std::string& dir, const std::string& name);
// The entry of a host directory named by a name, as a host path: spelt exactly so, else the one
// entry that matches without regard to case. "" when there is none, or several match so.
std::string FindEntry(const std::string& hostDir, const std::string& name);
bool IsHostDirectory(const std::string& hostPath);
// Both steps at once; false when the drive does not exist.
bool DosToHost(const std::string& dosPath, std::string& hostPath);
// DOS name of a host path: the mapped directory with the longest prefix gives the letter.
// False when no drive holds it.
bool HostToDos(const std::string& hostPath, std::string& dosPath);

// 0 when the process's working directory has a DOS name; else why not, as an errno value:
// ENOENT when it was removed, ENAMETOOLONG when its host path is too long to be told, ENODEV when
// no drive holds it.
int WorkingDirWithoutDosName();

}  // namespace host
