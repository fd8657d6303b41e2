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
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/desktop_entry.h"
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
// The terminal of the Debian alternatives, for launcher files that ask for one.
constexpr const char* TerminalProgram = "x-terminal-emulator";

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

struct Word {
  std::string text;
  std::size_t start = 0;  // where it stands in the line, quotes included
  std::size_t end = 0;
  bool quoted = false;
};

// Blanks separate words; double quotes group blanks into a word and are dropped themselves. A
// quote that never closes runs to the end of the line.
std::vector<Word> SplitCommandLine(const char* line) {
  std::vector<Word> words;
  Word word;
  bool inWord = false;
  bool quoted = false;
  std::size_t i = 0;
  for (; line[i] != '\0'; ++i) {
    char c = line[i];
    if (!inWord && (c == '"' || !IsBlank(c))) word.start = i;
    if (c == '"') {
      quoted = !quoted;
      word.quoted = true;
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) {
        word.end = i;
        words.push_back(word);
      }
      word = Word{};
      inWord = false;
    } else {
      word.text += c;
      inWord = true;
    }
  }
  if (inWord) {
    word.end = i;
    words.push_back(word);
  }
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

enum class Kind {
  Binary,   // run as it is
  Batch,    // a batch file without execute permission, run by the shell
  Desktop,  // a desktop launcher file, run by its Exec line
};

struct Program {
  std::string file;  // host path of the file to run
  std::string name;  // what the program is told it was called
  Kind kind = Kind::Binary;
};

std::string JoinHost(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

bool IsHostDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HasExtension(const std::string& name, const char* extension) {
  std::size_t length = std::strlen(extension);
  return name.size() > length && ::strcasecmp(name.c_str() + name.size() - length, extension) == 0;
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

enum class Fit { Runs, ViaShell, ViaEntry, Denied, Missing };

// A launcher file is read whether or not it is marked executable: it is no program itself.
Fit FitOf(const std::string& file) {
  struct stat info;
  if (::stat(file.c_str(), &info) != 0) return Fit::Missing;
  if (S_ISDIR(info.st_mode)) return Fit::Denied;
  if (S_ISREG(info.st_mode) && HasExtension(file, ".desktop")) return Fit::ViaEntry;
  if (::access(file.c_str(), X_OK) == 0) return Fit::Runs;
  if (S_ISREG(info.st_mode) && HasExtension(file, ".bat")) return Fit::ViaShell;
  return Fit::Denied;
}

bool Found(Fit fit) {
  return fit == Fit::Runs || fit == Fit::ViaShell || fit == Fit::ViaEntry;
}

Kind KindOf(Fit fit) {
  switch (fit) {
    case Fit::ViaShell:
      return Kind::Batch;
    case Fit::ViaEntry:
      return Kind::Desktop;
    default:
      return Kind::Binary;
  }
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
    if (Found(fit)) {
      program = Program{file, LastComponent(file), KindOf(fit)};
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

// An unquoted line whose first word names no program may hold a path with blanks, as a file
// chooser or a drop hands it over: the longest leading run of words that names a program is
// taken for it. used tells how many words it took. A run that names a file that cannot be run
// is a better report than the first word's failure.
bool FindProgramWithBlanks(const char* line, const std::vector<Word>& words, Program& program,
                           UINT& failure, std::size_t& used) {
  if (FindProgram(words[0].text, program, failure)) {
    used = 1;
    return true;
  }
  if (words[0].quoted) return false;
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
  return false;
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
[[noreturn]] void RunDetached(const char* file, char* const argv[], const char* dir, int pipe) {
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
  if (dir != nullptr && ::chdir(dir) != 0) {
    SendReport(pipe, ExecFailed, errno);
    ::_exit(127);
  }
  ::execv(file, argv);
  SendReport(pipe, ExecFailed, errno);
  ::_exit(127);
}

// Runs file with the words as its argument vector, in dir when one is given, else in the current
// directory. The pipe closes on a successful exec, so reading it to its end tells whether the
// program runs.
UINT Start(const std::string& file, std::vector<std::string> words, const std::string& dir) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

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
    RunDetached(file.c_str(), argv.data(), dir.empty() ? nullptr : dir.c_str(), report[1]);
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

// A program named in a launcher file's Exec line: a host path, or a name on the search path (the
// current directory is not searched, as desktops do not search it).
bool FindHostProgram(const std::string& name, std::string& file, UINT& failure) {
  std::vector<std::string> candidates;
  if (name.find('/') != std::string::npos) {
    candidates.push_back(name);
  } else {
    const char* path = std::getenv("PATH");
    std::string list = path != nullptr ? path : DefaultSearchPath;
    std::size_t start = 0;
    while (start <= list.size()) {
      std::size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      if (end > start) candidates.push_back(JoinHost(list.substr(start, end - start), name));
      start = end + 1;
    }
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

// Runs the command of a launcher file, never through a shell. The field codes stand for files
// the desktop would pass; the command line's own arguments follow the Exec words instead.
UINT StartDesktopEntry(const std::string& entryFile, const std::vector<std::string>& arguments) {
  host::DesktopEntry entry;
  if (!host::ReadDesktopEntry(entryFile, entry)) return InvalidFormat;
  std::vector<std::string> words = host::DesktopExecWords(entry.exec);
  if (entry.terminal) words.insert(words.begin(), {TerminalProgram, "-e"});
  std::string file;
  UINT failure = FileNotFound;
  if (!FindHostProgram(words[0], file, failure)) return failure;
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::string dir = !entry.path.empty() && IsHostDirectory(entry.path) ? entry.path : "";
  return Start(file, words, dir);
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
  std::vector<Word> words = SplitCommandLine(commandLine);
  if (words.empty() || words[0].text.empty()) return FileNotFound;

  Program program;
  UINT failure = FileNotFound;
  std::size_t used = 1;
  if (!FindProgramWithBlanks(commandLine, words, program, failure, used)) return failure;

  std::vector<std::string> arguments;
  for (std::size_t i = used; i < words.size(); ++i)
    arguments.push_back(HostArgument(words[i].text));
  switch (program.kind) {
    case Kind::Binary:
      break;
    case Kind::Batch:
      arguments.insert(arguments.begin(), {BatchShell, program.file});
      return Start(BatchShell, arguments, "");
    case Kind::Desktop:
      return StartDesktopEntry(program.file, arguments);
  }
  arguments.insert(arguments.begin(), program.name);
  return Start(program.file, arguments, "");
}
