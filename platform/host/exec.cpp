// Starting programs. The command line is taken apart as the user wrote it, the program is found
// through the drive map or the search path, and it is started detached from the bar (its own
// session, reaped by the system), with a failure to start it reported at once as one of the
// codes 0..32 that the launcher knows how to explain.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "platform/host/exec_record.h"
#include "platform/win/kernel.h"

namespace {

// Start failures, by the numbers of the DOS errors they stand for.
constexpr UINT OutOfMemory = 0;
constexpr UINT FileNotFound = 2;
constexpr UINT PathNotFound = 3;
constexpr UINT TooManyOpenFiles = 4;
constexpr UINT AccessDenied = 5;
constexpr UINT InsufficientMemory = 8;
constexpr UINT InvalidFormat = 11;
constexpr UINT InvalidLibrary = 20;
constexpr UINT GeneralFailure = 31;
constexpr UINT SharingViolation = 32;

// Success codes stand for the started instance: 33 and up, within 16 bits.
constexpr UINT FirstInstanceCode = 33;
constexpr UINT InstanceCodes = 0x7FDF;

// Used when the environment holds no PATH, as the C library does.
constexpr const char* DefaultSearchPath = "/bin:/usr/bin";
constexpr const char* BatchShell = "/bin/sh";

UINT LastShow = 0;
host::StartObserver WatchStarts = nullptr;

UINT CodeOfErrno(int error) {
  switch (error) {
    case ENOMEM:
    case EAGAIN:
      return OutOfMemory;
    case ENOENT:
      return FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return PathNotFound;
    case EMFILE:
    case ENFILE:
      return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return AccessDenied;
    case E2BIG:
      return InsufficientMemory;
    case ENOEXEC:
      return InvalidFormat;
    case ELIBBAD:
      return InvalidLibrary;
    case ETXTBSY:
      return SharingViolation;
    default:
      return GeneralFailure;
  }
}

// ---- the command line ----

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Blanks separate words; double quotes group blanks into a word and are dropped themselves. A
// quote that never closes runs to the end of the line.
std::vector<std::string> SplitCommandLine(const char* line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char* p = line; *p != '\0'; ++p) {
    if (*p == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (IsBlank(*p) && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += *p;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool IsAbsoluteDosPath(const std::string& word) {
  return word.size() >= 3 && IsAsciiLetter(word[0]) && word[1] == ':' &&
         (word[2] == '\\' || word[2] == '/');
}

// A host program knows nothing of drive letters, so absolute DOS paths on a mapped drive are
// handed over under their host names; everything else goes as written.
std::string HostArgument(const std::string& word) {
  std::string hostPath;
  if (IsAbsoluteDosPath(word) && host::DosToHost(word, hostPath)) return hostPath;
  return word;
}

// ---- finding the program ----

struct Program {
  std::string file;    // host path of the file to run
  std::string name;    // what the program is told it was called
  bool batch = false;  // a batch file without execute permission, run by the shell
};

std::string JoinHost(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

bool IsHostDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsBatchName(const std::string& name) {
  return name.size() >= 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".bat") == 0;
}

// The entry of a directory named by a name: spelled exactly so, or else without regard to case.
// "" when there is none.
std::string FindEntry(const std::string& dir, const std::string& name) {
  std::string exact = JoinHost(dir, name);
  struct stat info;
  if (::lstat(exact.c_str(), &info) == 0) return exact;
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return "";
  std::string found;
  while (dirent* entry = ::readdir(listing)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = JoinHost(dir, entry->d_name);
      break;
    }
  }
  ::closedir(listing);
  return found;
}

// The file a program name stands for in a directory: the file of that name, or for a name
// without extension the one with the DOS program extension.
std::string FindProgramIn(const std::string& dir, const std::string& name) {
  std::string found = FindEntry(dir, name);
  if (found.empty() && name.find('.') == std::string::npos) found = FindEntry(dir, name + ".EXE");
  return found;
}

enum class Fit { Runs, ViaShell, Denied, Missing };

Fit FitOf(const std::string& file) {
  struct stat info;
  if (::stat(file.c_str(), &info) != 0) return Fit::Missing;
  if (S_ISDIR(info.st_mode)) return Fit::Denied;
  if (::access(file.c_str(), X_OK) == 0) return Fit::Runs;
  if (S_ISREG(info.st_mode) && IsBatchName(file)) return Fit::ViaShell;
  return Fit::Denied;
}

std::string LastComponent(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

std::string CurrentHostDir() {
  int drive = host::CurrentDrive();
  return host::HostPathOf(host::DosPath{drive, host::CurrentDirOf(drive)});
}

std::vector<std::string> SearchDirs() {
  std::vector<std::string> dirs{CurrentHostDir()};
  const char* path = std::getenv("PATH");
  std::string list = path != nullptr ? path : DefaultSearchPath;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    // An empty entry means the current directory, which was searched first already.
    if (end > start) dirs.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}

// A program named without a directory: the current directory first, then the search path. A
// match that cannot be run is passed over, and reported only when nothing else is found.
bool SearchProgram(const std::string& name, Program& program, UINT& failure) {
  bool denied = false;
  for (const auto& dir : SearchDirs()) {
    std::string file = FindProgramIn(dir, name);
    if (file.empty()) continue;
    Fit fit = FitOf(file);
    if (fit == Fit::Runs || fit == Fit::ViaShell) {
      program = Program{file, LastComponent(file), fit == Fit::ViaShell};
      return true;
    }
    if (fit == Fit::Denied) denied = true;
  }
  failure = denied ? AccessDenied : FileNotFound;
  return false;
}

// A program named with a drive or a directory, absolute or relative to the current one.
bool LocateProgram(const std::string& word, Program& program, UINT& failure) {
  host::DosPath resolved;
  if (!host::ResolveDos(word, resolved)) {
    failure = PathNotFound;
    return false;
  }
  std::string path = host::HostPathOf(resolved);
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
  switch (file.empty() ? Fit::Missing : FitOf(file)) {
    case Fit::Runs:
      program = Program{file, file, false};
      return true;
    case Fit::ViaShell:
      program = Program{file, file, true};
      return true;
    case Fit::Denied:
      failure = AccessDenied;
      return false;
    case Fit::Missing:
      break;
  }
  failure = FileNotFound;
  return false;
}

bool HasDirectory(const std::string& word) {
  return word.find_first_of("\\/") != std::string::npos || (word.size() >= 2 && word[1] == ':');
}

// ---- starting it ----

// What the two forked processes tell the caller through the report pipe.
enum ReportKind { Started, ExecFailed, ForkFailed };
struct Report {
  int kind;
  int value;  // the program's process id, or errno
};

void SendReport(int pipe, ReportKind kind, int value) {
  Report report{kind, value};
  while (::write(pipe, &report, sizeof report) < 0 && errno == EINTR) {
  }
}

// The program gets the signal state of a fresh process, whatever the bar set up for itself.
void RestoreSignals() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Runs in the forked child: a new session, and a second fork so that the program belongs to
// neither the bar's session nor its children. Only async-signal-safe calls from here on.
[[noreturn]] void RunDetached(const char* file, char* const argv[], int pipe) {
  ::setsid();
  pid_t started = ::fork();
  if (started < 0) {
    SendReport(pipe, ForkFailed, errno);
    ::_exit(1);
  }
  if (started > 0) {
    SendReport(pipe, Started, int(started));
    ::_exit(0);
  }
  RestoreSignals();
  ::execv(file, argv);
  SendReport(pipe, ExecFailed, errno);
  ::_exit(127);
}

// The pipe closes on a successful exec, so reading it to its end tells whether the program runs.
UINT Start(const Program& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  if (program.batch) {
    words = {BatchShell, program.file};
  } else {
    words = {program.name};
  }
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const char* file = program.batch ? BatchShell : program.file.c_str();

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return CodeOfErrno(errno);
  pid_t child = ::fork();
  if (child < 0) {
    int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return CodeOfErrno(error);
  }
  if (child == 0) {
    ::close(report[0]);
    RunDetached(file, argv.data(), report[1]);
  }
  ::close(report[1]);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }

  bool started = false;
  int processId = 0;
  int error = 0;
  Report received;
  for (;;) {
    ssize_t n = ::read(report[0], &received, sizeof received);
    if (n < 0 && errno == EINTR) continue;
    if (n != ssize_t(sizeof received)) break;
    if (received.kind == Started) {
      started = true;
      processId = received.value;
    } else {
      error = received.value;
    }
  }
  ::close(report[0]);

  if (error != 0) return CodeOfErrno(error);
  if (!started) return GeneralFailure;
  if (WatchStarts != nullptr) WatchStarts(processId, LastShow);
  return FirstInstanceCode + UINT(processId) % InstanceCodes;
}

}  // namespace

namespace host {

UINT LastShowCommand() {
  return LastShow;
}

void ObserveStarts(StartObserver observer) {
  WatchStarts = observer;
}

}  // namespace host

UINT WinExec(LPCSTR commandLine, UINT showCommand) {
  LastShow = showCommand;
  if (commandLine == nullptr) return FileNotFound;
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty() || words[0].empty()) return FileNotFound;

  Program program;
  UINT failure = FileNotFound;
  bool found = HasDirectory(words[0]) ? LocateProgram(words[0], program, failure)
                                      : SearchProgram(words[0], program, failure);
  if (!found) return failure;

  std::vector<std::string> arguments;
  for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(HostArgument(words[i]));
  return Start(program, arguments);
}
