// Kernel calls: files, private settings files, starting programs, the module and the tasks.
#pragma once

#include "platform/win/types.h"

// ---- files ----
constexpr int OFS_MAXPATHNAME = 128;
struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
};

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000;
constexpr HFILE HFILE_ERROR = -1;

// Opens (OF_READ, OF_WRITE, OF_READWRITE) or creates (OF_CREATE: an existing file is cut to
// length 0) the file named by a DOS path. Returns a handle, or HFILE_ERROR with the DOS error
// code in nErrCode. A file whose read-only attribute is set (no write permission bit on the
// host) cannot be opened for writing nor re-created, whoever runs the program. Only regular files
// are opened: anything else of the name (a FIFO, a device) counts as no file (error 2), and
// cannot be created over (error 5); a directory gives error 5.
HFILE OpenFile(LPCSTR fileName, OFSTRUCT* openBuffer, UINT style);
// Creates a new file of a name of its own in a DOS directory (DOS's "create unique file"): the
// name is made from the process and tried until no file of that name exists, and the file is
// made exclusively, so no other process shares it. Returns a handle open for reading and
// writing, with the file's DOS path in path, or HFILE_ERROR.
HFILE CreateUniqueFile(LPCSTR dir, char* path, int size);
// Removes from a DOS directory the files CreateUniqueFile made for processes of this user that
// no longer exist (a save killed before it put its file in place). A live process's file is
// never removed, nor one that a process holds, nor another user's. Returns the number removed.
int RemoveLeftoverFiles(LPCSTR dir);
// Our own, for replacing a file safely by a new one renamed over it. Writes out to the disk
// what the handle's file holds (fsync); FALSE when that failed.
BOOL CommitFile(HFILE file);
// Writes out a DOS directory's entries, such as a rename in it; FALSE when that failed.
BOOL CommitDirectory(LPCSTR dir);
// Gives the file open at the handle the owner, group and mode of the file model names (the one
// it is to replace); when model names no file, the file stays as it was made. FALSE when that
// could not be done (a process that may not give the file that owner or group).
BOOL TakeFileAccess(HFILE file, LPCSTR model);
// The DOS path of the regular file that fileName names once its symbolic links are followed, so
// that it may be replaced where it lies; the name itself when it is no link, or a link to
// anything but a regular file (a device, a directory, nothing). FALSE when the target has no DOS
// name or does not fit into size.
BOOL ResolveFileLinks(LPCSTR fileName, char* buffer, int size);
// An advisory lock on the directory that fileName lies in, taken by every program that
// replaces a file there across its look at the file and its rename. Waits up to
// waitMilliseconds while another process holds it. Returns a handle that lets go of it at
// _lclose, or HFILE_ERROR when another kept it past the wait. Where no lock can be held (a
// directory that may not be opened, a file system without locks) the handle holds nothing.
HFILE LockFileDirectory(LPCSTR fileName, UINT waitMilliseconds);
// Reads up to count bytes; returns the number read (less at the end of the file) or
// (UINT)HFILE_ERROR.
UINT _lread(HFILE file, void* buffer, UINT count);
// Writes count bytes; returns the number written or (UINT)HFILE_ERROR.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Moves the file position; origin 0 from the start, 1 from the current position, 2 from the end.
// Returns the new position or HFILE_ERROR (also for a position above 2^31 - 1).
LONG _llseek(HFILE file, LONG offset, int origin);
// Closes the handle, writing out what is still held for it. Returns 0, or HFILE_ERROR when
// the handle is not open or held data could not be written.
HFILE _lclose(HFILE file);

// Our own, for telling whether a file changed without reading it: which file a name stands for
// and when it was last written (its contents) and changed (its contents, name, links or
// attributes), in nanoseconds since 1970, with the time the stamp was taken on the clock those
// times come from. That clock advances in coarse steps, so two writes within one step can leave
// the same stamp: a stamp tells that a file is unchanged only once the time it was taken lies
// well past the file's last change.
struct FILESTAMP {
  std::uint64_t device;
  std::uint64_t inode;
  std::int64_t size;
  std::int64_t writtenNs;
  std::int64_t changedNs;
  std::int64_t takenNs;
};
// The stamp of the file a DOS path names (through a symbolic link, as OpenFile opens it), with one
// look at it where the name is spelt as on disk. FALSE when no such file can be looked at.
BOOL GetFileStamp(LPCSTR fileName, FILESTAMP* stamp);

// ---- private settings files ----
// Settings files larger than this are not read: they read as missing.
constexpr long MaxSettingsFileBytes = 16L * 1024 * 1024;
// Reads an integer: leading decimal digits with an optional sign; the default when the file,
// section or key is missing or the value holds no digits.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// Reads a string cut to size - 1 characters; the default when missing. Returns the length. With
// no key, the names of the section's keys (in capitals, in no set order), each ending in a NUL,
// the list in a second; the length without that last NUL; the default when there is no section.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, char* buffer, int size,
                            LPCSTR fileName);

// ---- strings ----
// Only the sign of the result counts.
int lstrcmp(LPCSTR a, LPCSTR b);

// ---- programs, module and tasks ----
// Starts a command line; returns a value above 32 on success, else an error code 0..32.
UINT WinExec(LPCSTR commandLine, UINT showCommand);
// Full DOS path of the running program, or its host path ("/...") when no drive holds it; cut to
// size - 1 characters. Returns its length.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size);
// Number of tasks (applications) running, this one included.
UINT GetNumTasks();

// ---- where an installed program keeps its files ----
// 1 when the program may keep its files in the DOS directory dir: the user may write there, and
// it is no directory programs are installed into (a bin directory, or the system's trees /usr,
// /opt, /bin, /sbin, which belong to the package manager whoever may write them).
BOOL IsUsersDirectory(LPCSTR dir);
constexpr int DATADIR_MISSING = 1;     // XDG_DATA_HOME names no directory, or no home is known
constexpr int DATADIR_UNWRITABLE = 2;  // the data directory cannot be made or written
constexpr int DATADIR_NODOSNAME = 3;   // it lies on no drive, or its name is too long
// The user's data directory for the program's files, $XDG_DATA_HOME/kelvanto
// (~/.local/share/kelvanto when XDG_DATA_HOME is unset), made with mode 0700 when missing.
// Returns 0 with its DOS path, ending in a backslash, in buffer; else one of the DATADIR_ codes
// with the host path of the directory concerned in buffer.
int GetUserDataDir(char* buffer, int size);

// ---- instance thunks ----
using FARPROC = void*;
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
