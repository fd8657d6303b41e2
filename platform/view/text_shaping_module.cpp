#include "platform/view/text_shaping_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

std::string OwnDirectory() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string own(path, std::size_t(length));
  return own.substr(0, own.rfind('/'));
}

textshaping::Shaper* Open() {
  std::string tried;
  for (const std::string& place :
       ShapingModulePlaces(OwnDirectory(), KV_PRIVATE_LIB_RELATIVE, KV_PRIVATE_LIB_DIR)) {
    std::string path = place + "/" + textshaping::ModuleName;
    if (::access(path.c_str(), R_OK) != 0) continue;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      tried = ::dlerror();
      continue;
    }
    auto make =
        reinterpret_cast<textshaping::MakeShaper>(::dlsym(module, textshaping::MakeShaperSymbol));
    if (make != nullptr) return make();
    tried = path + " is of another build";
    ::dlclose(module);
  }
  if (tried.empty()) tried = "not found";
  std::fprintf(stderr, "%s: %s: %s; texts beyond ASCII are drawn unshaped\n",
               program_invocation_short_name, textshaping::ModuleName, tried.c_str());
  return nullptr;
}

}  // namespace

std::vector<std::string> ShapingModulePlaces(const std::string& ownDirectory,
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

textshaping::Shaper* TextShaper() {
  static textshaping::Shaper* shaper = Open();
  return shaper;
}

// The program's own: the bidirectional algorithm lives in the module, which a line of plain
// ASCII does not need (each of its characters reads left to right, in stored order), nor opens.
std::vector<textruns::Character> textruns::CharactersOf(const char* text, int length) {
  bool plain = true;
  for (int k = 0; k < length && plain; ++k) plain = static_cast<unsigned char>(text[k]) < 0x80;
  if (!plain && TextShaper() != nullptr) return TextShaper()->CharactersOf(text, length);
  // Without the module the line is drawn as FLTK draws it: left to right, in stored order.
  std::vector<Character> characters;
  for (int k = 0; k < length;) {
    int bytes = 1;
    if (!plain) {
      while (k + bytes < length && (static_cast<unsigned char>(text[k + bytes]) & 0xC0) == 0x80) {
        ++bytes;
      }
    }
    characters.push_back(Character{k, bytes, false, int(characters.size())});
    k += bytes;
  }
  return characters;
}
