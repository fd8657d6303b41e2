/*
 * Judges from the text of the mount table whether a directory is local, without a system call on
 * the directory itself. IsLocal first lets ReadIfChanged bring mounts_ up to date through
 * ParseMountInfo, then asks LiesOnLocalMounts and keeps the answer in judged_. Those answers hold
 * for one reading of the table, so mounts_ and judged_ are replaced or cleared together. Whatever
 * cannot be judged counts as not local.
 */
#include "platform/host/mount_table.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace host {

namespace {

// A table larger than this is not a mount table anyone reads: nothing is local then.
constexpr std::size_t LargestTable = std::size_t(4) << 20;

bool IsOctal(char c) {
  return c >= '0' && c <= '7';
}

// The field's text with the kernel's escapes (\040 for a blank, \011, \012, \134) undone.
std::string Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t k = 0; k < field.size(); ++k) {
    // Three octal digits must follow the backslash, else it stays as it is. For \040 the sum is 0
    // * 64 + 4 * 8 + 0 = 32, the blank.
    if (field[k] == '\\' && k + 3 < field.size() && IsOctal(field[k + 1]) &&
        IsOctal(field[k + 2]) && IsOctal(field[k + 3])) {
      text += char((field[k + 1] - '0') * 64 + (field[k + 2] - '0') * 8 + (field[k + 3] - '0'));
      k += 3;
    } else {
      text += field[k];
    }
  }
  return text;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

// The mount point holds the path: it is the path, an ancestor of it, or the root.
bool Holds(std::string_view point, std::string_view path) {
  // The root needs its own case: for "/home" the test below would look for a slash at index 1 and
  // find 'h'. That same test keeps "/home" from holding "/homework".
  if (point == "/") return true;
  return path.substr(0, point.size()) == point &&
         (path.size() == point.size() || path[point.size()] == '/');
}

// Holds compares text, so "/a/../net" would seem to lie under "/a" while a lookup ends elsewhere.
// A trailing slash leaves an empty last component and is refused too.
bool HasOnlyPlainComponents(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  if (path == "/") return true;
  std::size_t at = 1;
  for (;;) {
    std::size_t end = path.find('/', at);
    std::string_view part = path.substr(at, end == std::string_view::npos ? end : end - at);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    at = end + 1;
  }
}

}  // namespace

std::vector<Mount> ParseMountInfo(std::string_view text) {
  std::vector<Mount> mounts;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    // "36 35 98:0 /root /mount/point options [optional fields] - type source super-options"
    std::vector<std::string_view> fields = Fields(text.substr(at, end - at));
    at = end + 1;
    // Seven fields make index 6, where the search for "-" starts, a valid one. The number of
    // optional fields varies, so the type is found as the field after the separator, while the
    // mount point is fixed at index 4.
    if (fields.size() < 7) continue;
    auto separator = std::find(fields.begin() + 6, fields.end(), std::string_view("-"));
    if (separator == fields.end() || separator + 1 == fields.end()) continue;
    mounts.push_back({Unescaped(fields[4]), std::string(*(separator + 1))});
  }
  return mounts;
}

bool IsLocalFileSystem(std::string_view type) {
  static constexpr std::string_view Local[] = {
      // disks
      "ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs", "reiserfs", "nilfs2", "bcachefs",
      "vfat", "msdos", "exfat", "ntfs3", "hfs", "hfsplus", "iso9660", "udf", "squashfs", "erofs",
      "cramfs", "minix",
      // memory
      "tmpfs", "ramfs", "devtmpfs",
      // layers of local directories, as a container's root
      "overlay"};
  // The match is exact, so a type such as "nfs4" or "fuse.sshfs" is not local.
  return std::find(std::begin(Local), std::end(Local), type) != std::end(Local);
}

bool LiesOnLocalMounts(const std::vector<Mount>& mounts, std::string_view path) {
  if (!HasOnlyPlainComponents(path)) return false;
  bool held = false;
  for (const Mount& mount : mounts) {
    if (!Holds(mount.point, path)) continue;
    // One mount on the way that is not local settles it, whatever lies above or below. With "/" on
    // ext4 and "/mnt" on nfs, "/home" is local and "/mnt/a" is not.
    if (!IsLocalFileSystem(mount.type)) return false;
    held = true;
  }
  return held;
}

MountTable::MountTable(std::string path) : path_(std::move(path)) {}

MountTable::~MountTable() {
  if (fd_ >= 0) ::close(fd_);
}

void MountTable::ReadIfChanged() {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    read_ = false;
    if (fd_ < 0) return;
  }
  if (read_) {
    // The kernel's table of mounts says "priority" once after each change.
    pollfd changed{fd_, POLLPRI, 0};
    // A timeout of 0 makes this a question, not a wait. Asking before the reading means that a
    // change during the reading is reported at the next call.
    if (::poll(&changed, 1, 0) <= 0 || (changed.revents & (POLLPRI | POLLERR)) == 0) return;
  }
  std::string text(16384, '\0');
  std::size_t got = 0;
  for (;;) {
    // The buffer doubles from 16 KiB when full. At 4 MiB the loop stops, and the table is then
    // taken as empty rather than parsed cut short.
    if (got == text.size()) {
      if (text.size() >= LargestTable) break;
      text.resize(text.size() * 2);
    }
    ssize_t n = ::pread(fd_, text.data() + got, text.size() - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd_);
      // Forgetting the descriptor makes the next call open the table afresh; until then IsLocal
      // answers false.
      fd_ = -1;
      read_ = false;
      mounts_.clear();
      judged_.clear();
      return;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  mounts_ = got < LargestTable ? ParseMountInfo(std::string_view(text.data(), got))
                               : std::vector<Mount>{};
  judged_.clear();
  read_ = true;
}

bool MountTable::IsLocal(const std::string& directory) {
  ReadIfChanged();
  if (!read_) return false;
  for (const auto& [judgedDirectory, local] : judged_) {
    if (judgedDirectory == directory) return local;
  }
  bool local = LiesOnLocalMounts(mounts_, directory);
  judged_.emplace_back(directory, local);
  return local;
}

}  // namespace host
