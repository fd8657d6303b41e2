// Watching folders and the folders below them for files that come, go or change, through
// inotify: the descriptor turns readable when something happened, and nothing is asked of the
// system while nothing does.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

class FolderWatch {
 public:
  FolderWatch() = default;
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch();

  // Watches these folders and their subfolders, down to depth levels. A folder that is not there
  // yet is watched for from its parent, and followed from when it is made. False when the system
  // gives no watch at all.
  bool Watch(const std::vector<std::string>& folders, int depth);
  // The descriptor to wait on for reading; -1 before Watch.
  int Descriptor() const { return fd_; }
  // Reads what happened without waiting; true when a file or folder of a watched folder came,
  // went or was written. Folders made under a watched one are watched from now on.
  bool Drain();

 private:
  struct Watched {
    std::string path;
    int depth = 0;          // levels still to follow below it
    bool asParent = false;  // watched only for a wanted folder to appear in it
  };
  void Add(const std::string& path, int depth);
  void AddParentOf(const std::string& folder);

  int fd_ = -1;
  int depth_ = 0;
  std::vector<std::string> wanted_;
  std::map<int, Watched> watched_;
};

}  // namespace host
