#include "platform/host/program_search.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/host/document_file.h"
#include "platform/host/drive_map.h"
#include "platform/host/start_codes.h"

namespace host {

namespace {

// Used when the environment holds no PATH, as the C library does.
constexpr const char* DefaultSearchPath = "/bin:/usr/bin";

bool HasExtension(const std::string& name, const char* extension) {
  std::size_t length = std::strlen(extension);
  return name.size() > length && ::strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

// The file a program name stands for in a directory: the file of that name, or for a name
// without extension the one with the DOS program extension.
std::string FindProgramIn(const std::string& dir, const std::string& name) {
  std::string found = FindEntry(dir, name);
  if (found.empty() && name.find('.') == std::string::npos) found = FindEntry(dir, name + ".EXE");
  return found;
}

enum class Fit { Runs, ViaShell, ViaEntry, ViaOpener, Denied, Missing };

// A launcher file is read whether or not it is marked executable: it is no program itself. One
// that is not a regular file (a FIFO, a device, a directory) is none, and neither is a FIFO or a
// device of any other name a program: nothing of theirs is opened. A folder, and a file that is
// no program, are opened as the desktop opens them.
Fit FitOf(const std::string& file) {
  struct stat info;
  if (::stat(file.c_str(), &info) != 0) return Fit::Missing;
  if (HasExtension(file, ".desktop")) return S_ISREG(info.st_mode) ? Fit::ViaEntry : Fit::Missing;
  if (S_ISDIR(info.st_mode)) return Fit::ViaOpener;
  if (!S_ISREG(info.st_mode)) return Fit::Missing;
  if (::access(file.c_str(), X_OK) == 0) return Fit::Runs;
  if (HasExtension(file, ".bat")) return Fit::ViaShell;
  return LooksLikeProgram(file) ? Fit::Denied : Fit::ViaOpener;
}

bool Found(Fit fit) {
  return fit == Fit::Runs || fit == Fit::ViaShell || fit == Fit::ViaEntry || fit == Fit::ViaOpener;
}

ProgramKind KindOf(Fit fit) {
  switch (fit) {
    case Fit::ViaShell:
      return ProgramKind::Batch;
    case Fit::ViaEntry:
      return ProgramKind::Desktop;
    case Fit::ViaOpener:
      return ProgramKind::Document;
    default:
      return ProgramKind::Binary;
  }
}

std::string LastComponent(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

std::string CurrentHostDir() {
  int drive = CurrentDrive();
  return HostPathOf(DosPath{drive, CurrentDirOf(drive)});
}

// The directories of the search path, in order. An empty entry means the current directory,
// which each caller treats in its own way, so it is left out.
std::vector<std::string> SearchPathDirs() {
  const char* path = std::getenv("PATH");
  std::string list = path != nullptr ? path : DefaultSearchPath;
  std::vector<std::string> dirs;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) dirs.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}

// A program named without a directory: the current directory first, then the search path. A
// match that cannot be run is passed over, and reported only when nothing else is found. A
// document of the current directory is opened only when no program has the name, and a folder
// of that name is none: a folder "gimp" where the bar stands must not hide the program.
bool SearchProgram(const std::string& name, Program& program, UINT& failure) {
  std::vector<std::string> dirs{CurrentHostDir()};
  for (auto& dir : SearchPathDirs()) dirs.push_back(std::move(dir));
  bool denied = false;
  std::string document;
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    std::string file = FindProgramIn(dirs[i], name);
    if (file.empty()) continue;
    Fit fit = FitOf(file);
    if (fit == Fit::ViaOpener) {
      if (i == 0 && !IsHostDirectory(file)) document = file;
      if (i == 0 && IsHostDirectory(file)) denied = true;
      continue;
    }
    if (Found(fit)) {
      program = Program{file, LastComponent(file), KindOf(fit)};
      return true;
    }
    if (fit == Fit::Denied) denied = true;
  }
  if (!document.empty()) {
    program = Program{document, LastComponent(document), ProgramKind::Document};
    return true;
  }
  failure = denied ? AccessDenied : FileNotFound;
  return false;
}

// A program named with a drive or a directory, absolute or relative to the current one.
bool LocateProgram(const std::string& word, Program& program, UINT& failure) {
  DosPath resolved;
  if (!ResolveDos(word, resolved)) {
    failure = PathNotFound;
    return false;
  }
  std::string path = HostPathOf(resolved);
  if (resolved.dosDir == "\\") {
    failure = IsHostDirectory(path) ? AccessDenied : PathNotFound;
    return false;
  }
  std::size_t slash = path.rfind('/');
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  if (!IsHostDirectory(dir)) {
    failure = PathNotFound;
    return false;
  }
  std::string file = FindProgramIn(dir, path.substr(slash + 1));
  Fit fit = file.empty() ? Fit::Missing : FitOf(file);
  if (Found(fit)) {
    program = Program{file, file, KindOf(fit)};
    return true;
  }
  failure = fit == Fit::Denied ? AccessDenied : FileNotFound;
  return false;
}

bool HasDirectory(const std::string& word) {
  return word.find_first_of("\\/") != std::string::npos || (word.size() >= 2 && word[1] == ':');
}

bool FindProgram(const std::string& word, Program& program, UINT& failure) {
  return HasDirectory(word) ? LocateProgram(word, program, failure)
                            : SearchProgram(word, program, failure);
}

}  // namespace

// A run that names a file that cannot be run is a better report than the first word's failure.
// A first word that names a folder or a document gives way to a longer run that names anything.
bool FindProgramWithBlanks(const char* line, const std::vector<Word>& words, Program& program,
                           UINT& failure, std::size_t& used) {
  Program first;
  bool firstIsDocument = false;
  if (FindProgram(words[0].text, first, failure)) {
    used = 1;
    program = first;
    if (first.kind != ProgramKind::Document || words[0].quoted) return true;
    firstIsDocument = true;
  } else if (words[0].quoted) {
    return false;
  }
  std::size_t unquoted = 1;
  while (unquoted < words.size() && !words[unquoted].quoted) ++unquoted;
  for (std::size_t count = unquoted; count >= 2; --count) {
    std::string run(line + words[0].start, words[count - 1].end - words[0].start);
    UINT runFailure = FileNotFound;
    if (FindProgram(run, program, runFailure)) {
      used = count;
      return true;
    }
    if (runFailure == AccessDenied && failure != AccessDenied) failure = runFailure;
  }
  if (!firstIsDocument) return false;
  program = first;
  used = 1;
  return true;
}

bool FindHostProgram(const std::string& name, std::string& file, UINT& failure) {
  std::vector<std::string> candidates;
  if (name.find('/') != std::string::npos) {
    candidates.push_back(name);
  } else {
    for (const auto& dir : SearchPathDirs()) candidates.push_back(JoinHost(dir, name));
  }
  failure = FileNotFound;
  for (const auto& candidate : candidates) {
    struct stat info;
    if (::stat(candidate.c_str(), &info) != 0) continue;
    if (!S_ISDIR(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      file = candidate;
      return true;
    }
    failure = AccessDenied;
  }
  return false;
}

}  // namespace host
