/*
 * Finds a shared module in a short list of folders and returns one entry of it. PrivateModuleEntry
 * takes the folders from PrivateModulePlaces in order, and the first module that opens and has the
 * entry wins.
 */
#include "platform/host/private_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace host {

namespace {

std::string OwnDirectory() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no closing NUL, so the length bounds the text. An empty result leaves just the
  // installed folder to search.
  if (length <= 0) return "";
  std::string own(path, std::size_t(length));
  return own.substr(0, own.rfind('/'));
}

}  // namespace

std::vector<std::string> PrivateModulePlaces(const std::string& ownDirectory,
                                             const std::string& libDir,
                                             const std::string& installedLibDir) {
  std::vector<std::string> places;
  if (!ownDirectory.empty()) {
    places.push_back(ownDirectory);
    places.push_back(ownDirectory + "/../" + libDir);
  }
  if (!installedLibDir.empty()) places.push_back(installedLibDir);
  return places;
}

void* PrivateModuleEntry(const char* module, const char* entry, const char* without) {
  std::string tried;
  for (const std::string& place :
       PrivateModulePlaces(OwnDirectory(), KV_PRIVATE_LIB_RELATIVE, KV_PRIVATE_LIB_DIR)) {
    std::string path = place + "/" + module;
    if (::access(path.c_str(), R_OK) != 0) continue;
    void* opened = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) {
      // Read at once, since dlerror reports the latest failure. A later place's failure replaces
      // this text.
      tried = ::dlerror();
      continue;
    }
    // The module stays open, as the returned pointer leads into it.
    if (void* found = ::dlsym(opened, entry)) return found;
    tried = path + " is of another build";
    ::dlclose(opened);
  }
  if (tried.empty()) tried = "not found";
  std::fprintf(stderr, "%s: %s: %s; %s\n", program_invocation_short_name, module, tried.c_str(),
               without);
  return nullptr;
}

}  // namespace host
