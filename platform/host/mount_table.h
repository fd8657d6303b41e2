// Which directories lie on file systems of this machine's own disks or memory, judged from the
// kernel's table of mounts alone: a directory is never touched to find out, since touching one
// under a hung network or FUSE mount would hang the caller. Everything else (network and FUSE
// file systems, automount points, types not known here) is remote: its figures may never come.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Where a file system is mounted and its type, as one line of a mount table gives them.
struct Mount {
  std::string point;
  std::string type;
};

// The mounts of a text in the form of /proc/self/mountinfo, in its order; a line that does not
// read as one is left out.
std::vector<Mount> ParseMountInfo(std::string_view text);

// True for a file system type whose figures come from this machine without waiting on a server
// or a program: disk file systems and memory ones.
bool IsLocalFileSystem(std::string_view type);

// True when every mount that a lookup of the absolute path passes through is local. A path with
// an empty, "." or ".." component is not judged: false.
bool LiesOnLocalMounts(const std::vector<Mount>& mounts, std::string_view path);

// The process's mount table, kept open and read again only when the kernel says that the mounts
// changed.
class MountTable {
 public:
  explicit MountTable(std::string path = "/proc/self/mountinfo");
  ~MountTable();
  MountTable(const MountTable&) = delete;
  MountTable& operator=(const MountTable&) = delete;

  // Whether the directory lies on local mounts as they stand now; false while the table cannot
  // be read.
  bool IsLocal(const std::string& directory);

 private:
  void ReadIfChanged();

  std::string path_;
  int fd_ = -1;
  bool read_ = false;
  std::vector<Mount> mounts_;
  // The directories judged since the table was last read.
  std::vector<std::pair<std::string, bool>> judged_;
};

}  // namespace host
