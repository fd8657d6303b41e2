#include "platform/host/detached_start.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/exec_record.h"
#include "platform/host/start_codes.h"

namespace {

host::StartObserver WatchStarts = nullptr;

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
  // No input: the terminal the bar may have been started from is not the program's to read.
  int nothing = ::open("/dev/null", O_RDONLY);
  if (nothing >= 0 && nothing != STDIN_FILENO) {
    ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
  }
  if (dir != nullptr && ::chdir(dir) != 0) {
    SendReport(pipe, ExecFailed, errno);
    ::_exit(127);
  }
  ::execv(file, argv);
  SendReport(pipe, ExecFailed, errno);
  ::_exit(127);
}

}  // namespace

namespace host {

void ObserveStarts(StartObserver observer) {
  WatchStarts = observer;
}

UINT StartDetached(const std::string& file, std::vector<std::string> words, const std::string& dir,
                   UINT showCommand) {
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
  if (WatchStarts != nullptr) WatchStarts(processId, showCommand);
  return FirstInstanceCode + UINT(processId) % InstanceCodes;
}

}  // namespace host
