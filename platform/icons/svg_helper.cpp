/*
 * Draws SVG files by talking to a child process over two pipes. Draw starts the child when none is
 * running, writes a line with the size and path, and reads back a 32-bit side in the machine's
 * byte order followed by the pixels, or a side of 0 for a refusal. Requests and replies go
 * strictly in turn, so after a broken reply the child is stopped and the next Draw begins with a
 * new one.
 */
#include "platform/icons/svg_helper.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <vector>

extern char** environ;

namespace icons {

namespace {

constexpr const char* HelperName = "kv-svg-icons";

std::string OwnDirectory() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  // readlink writes no terminating zero, so the length it returns bounds the string.
  std::string own(path, std::size_t(length));
  return own.substr(0, own.rfind('/'));
}

}  // namespace

std::string SvgHelperBeside(const std::string& ownDirectory, const std::string& libexecDirectory) {
  std::vector<std::string> dirs;
  if (!ownDirectory.empty()) {
    dirs.push_back(ownDirectory);
    // An installed program's private folder lies beside its bin/, whatever prefix the
    // package gave both.
    dirs.push_back(ownDirectory + "/../libexec/kelvanto");
  }
  if (!libexecDirectory.empty()) dirs.push_back(libexecDirectory);
  for (const std::string& dir : dirs) {
    std::string path = dir + "/" + HelperName;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

std::string SvgHelperPath() {
  return SvgHelperBeside(OwnDirectory(), KV_LIBEXEC_DIR);
}

bool SvgHelper::Start() {
  if (path_.empty()) return false;
  int in[2], out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child; the copies made by dup2 as its
  // standard input and output stay open.
  if (::pipe2(in, O_CLOEXEC) != 0) return false;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  char* argv[] = {const_cast<char*>(HelperName), nullptr};
  pid_t pid = -1;
  int failed = ::posix_spawn(&pid, path_.c_str(), &actions, nullptr, argv, environ);
  // The child's ends are closed here as well: while the parent held the writing end of the reply
  // pipe, reading from a dead helper would never reach end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (failed != 0) {
    ::close(in[1]);
    ::close(out[0]);
    path_.clear();  // a helper that cannot start is not tried again
    return false;
  }
  child_ = pid;
  toHelper_ = ::fdopen(in[1], "w");
  fromHelper_ = ::fdopen(out[0], "r");
  return toHelper_ != nullptr && fromHelper_ != nullptr;
}

void SvgHelper::Stop() {
  // The pipes are closed before the wait, so a helper blocked on its next request sees end of
  // file; waiting first could block for good.
  if (toHelper_ != nullptr) std::fclose(toHelper_);
  if (fromHelper_ != nullptr) std::fclose(fromHelper_);
  toHelper_ = fromHelper_ = nullptr;
  if (child_ > 0) {
    int status = 0;
    ::waitpid(child_, &status, 0);
  }
  child_ = -1;
}

bool SvgHelper::Draw(const std::string& file, int size, IconPixels& out) {
  // A newline in the path would end the request line early.
  if (file.find('\n') != std::string::npos || size <= 0 || size > MostIconSide) return false;
  if (child_ < 0 && !Start()) return false;
  std::uint32_t side = 0;
  bool asked =
      std::fprintf(toHelper_, "%d %s\n", size, file.c_str()) > 0 && std::fflush(toHelper_) == 0;
  if (!asked || std::fread(&side, sizeof side, 1, fromHelper_) != 1) {
    Stop();
    return false;
  }
  // A refusal has no pixels after it, so the pipe is still in step and the helper is kept.
  if (side == 0) return false;
  if (side != std::uint32_t(size)) {
    Stop();
    return false;
  }
  out.size = size;
  out.rgba.resize(std::size_t(size) * size * 4);
  if (std::fread(out.rgba.data(), 1, out.rgba.size(), fromHelper_) != out.rgba.size()) {
    Stop();
    return false;
  }
  return true;
}

}  // namespace icons
