/*
 * Walks the given folders in order and sorts the desktop files into first finds, later files of
 * the same id and a bare count past the bound. One Finder serves the whole search, so the folders
 * visited, the ids taken and the number of names read carry over from one folder to the next.
 * Folder gathers names, Name passes a desktop name to File and a subfolder back to Folder. The
 * first file of an id wins, so the order of the folders is their precedence.
 */
#include "importer/entry_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace {

// Names read from folders, .desktop or not: a bound on the work a huge folder can cause.
constexpr std::size_t MostNamesRead = 20 * MostEntryFiles;

bool EndsWithDesktop(std::string_view name) {
  constexpr std::string_view Ending = ".desktop";
  return name.size() > Ending.size() && name.substr(name.size() - Ending.size()) == Ending;
}

class Finder {
 public:
  explicit Finder(EntryFiles& found) : found_(found) {}

  void Folder(const std::string& path, const std::string& idPrefix, int depth) {
    // Without blocking: a FIFO under the folder's name is refused by O_DIRECTORY at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info;
    // Device and inode tell a folder whatever path led to it; the insert both asks and records.
    if (::fstat(fd, &info) != 0 || !visited_.insert({info.st_dev, info.st_ino}).second) {
      ::close(fd);
      return;
    }
    // On success the stream owns fd and closedir closes it; on failure it is still ours to close.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
      ::close(fd);
      return;
    }
    std::vector<std::string> names;
    while (namesRead_ < MostNamesRead) {
      const dirent* e = ::readdir(dir);
      if (e == nullptr) break;
      ++namesRead_;
      std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order, and the order decides who wins an id: "a" sorts before
    // "a-b.desktop", so a/b.desktop takes the id a-b.desktop.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) Name(path + "/" + name, idPrefix, name, depth);
  }

 private:
  void Name(const std::string& path, const std::string& idPrefix, const std::string& name,
            int depth) {
    if (EndsWithDesktop(name)) {
      File(EntryFile{idPrefix + name, path});
      return;
    }
    struct stat info;
    if (depth < MostFolderDepth && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      Folder(path, idPrefix + name + "-", depth + 1);
    }
  }

  void File(EntryFile file) {
    // Both lists count towards the bound, and a file past it leaves its id unrecorded.
    if (found_.files.size() + found_.hidden.size() >= MostEntryFiles) {
      ++found_.beyond;
    } else if (!ids_.insert(file.id).second) {
      found_.hidden.push_back(std::move(file));
    } else {
      found_.files.push_back(std::move(file));
    }
  }

  EntryFiles& found_;
  std::set<std::pair<dev_t, ino_t>> visited_;
  std::set<std::string> ids_;
  std::size_t namesRead_ = 0;
};

}  // namespace

EntryFiles FindEntryFiles(const std::vector<std::string>& folders) {
  EntryFiles found;
  Finder finder(found);
  for (const std::string& folder : folders) finder.Folder(folder, "", 0);
  return found;
}
