/*
 * Turns inotify events on a set of folders into one answer, whether anything changed. Watch opens
 * the descriptor and hands a folder that exists to Add, which walks down from it, and a missing
 * one to AddParentOf. Both record their watches in watched_, where Drain looks up the folder an
 * event belongs to. Drain calls them again as folders appear or go.
 */
#include "platform/host/folder_watch.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace host {

namespace {

constexpr uint32_t FolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                  IN_ONLYDIR;
constexpr uint32_t ParentEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "/home/a" gives "/home", "/a" gives "/", and a name without a slash gives "", which AddParentOf
// takes as no parent.
std::string ParentOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Joined(const std::string& dir, const char* name) {
  return dir == "/" ? dir + name : dir + "/" + name;
}

}  // namespace

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::Add(const std::string& path, int depth) {
  // The watch is set before the folder is listed, so a subfolder made meanwhile is still listed or
  // reported. For a folder already watched, inotify returns the same number and replaces its
  // events, which widens a parent's narrow watch to a full one.
  int wd = ::inotify_add_watch(fd_, path.c_str(), FolderEvents);
  if (wd < 0) return;
  Watched& watched = watched_[wd];
  bool known = !watched.path.empty() && !watched.asParent;
  watched = Watched{path, depth, false};
  // A folder reached again (through a link) is not walked twice.
  if (known || depth <= 0) return;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::string below = Joined(path, entry->d_name);
    // With depth 1 the direct subfolders are added at depth 0: watched, but not listed in turn.
    if (IsFolder(below)) Add(below, depth - 1);
  }
  ::closedir(dir);
}

void FolderWatch::AddParentOf(const std::string& folder) {
  std::string parent = ParentOf(folder);
  if (parent.empty() || !IsFolder(parent)) return;
  // IN_MASK_ADD joins these events to those already set; without it a parent that is itself
  // watched in full would stop reporting deletions and writes.
  int wd = ::inotify_add_watch(fd_, parent.c_str(), ParentEvents | IN_MASK_ADD);
  if (wd >= 0 && watched_.find(wd) == watched_.end()) watched_[wd] = Watched{parent, 0, true};
}

bool FolderWatch::Watch(const std::vector<std::string>& folders, int depth) {
  if (fd_ < 0) fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  depth_ = depth;
  wanted_ = folders;
  for (const std::string& folder : folders) {
    if (IsFolder(folder)) {
      Add(folder, depth);
    } else {
      AddParentOf(folder);
    }
  }
  return true;
}

bool FolderWatch::Drain() {
  if (fd_ < 0) return false;
  bool changed = false;
  alignas(inotify_event) char buffer[16 * 1024];
  while (true) {
    // The descriptor does not block, so read fails once the queue is empty, and that ends the
    // loop.
    ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    for (char* p = buffer; p < buffer + got;) {
      auto* event = reinterpret_cast<inotify_event*>(p);
      p += sizeof(inotify_event) + event->len;
      auto found = watched_.find(event->wd);
      if (event->mask & IN_IGNORED) {
        // The kernel has dropped this watch, so its number must no longer lead to a path.
        if (found != watched_.end()) watched_.erase(found);
        continue;
      }
      if (found == watched_.end()) continue;
      Watched watched = found->second;
      bool madeFolder =
          (event->mask & (IN_CREATE | IN_MOVED_TO)) && (event->mask & IN_ISDIR) && event->len > 0;
      if (watched.asParent) {
        // Only the wanted folder counts here, not the parent's other business.
        if (!madeFolder) continue;
        std::string made = Joined(watched.path, event->name);
        for (const std::string& folder : wanted_) {
          if (folder == made) {
            Add(made, depth_);
            changed = true;
          }
        }
        continue;
      }
      changed = true;
      if (madeFolder && watched.depth > 0)
        Add(Joined(watched.path, event->name), watched.depth - 1);
      // A watched folder that went may come again: its parent watches for it once more.
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
        for (const std::string& folder : wanted_) {
          if (folder == watched.path) AddParentOf(folder);
        }
      }
    }
  }
  return changed;
}

}  // namespace host
