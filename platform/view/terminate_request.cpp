/*
 * The signal handler only writes a byte to a pipe that the FLTK loop watches, so the callback runs
 * from the loop, free of the limits on code in a handler.
 */
#include "platform/view/terminate_request.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <FL/Fl.H>

namespace {

int wakePipe[2] = {-1, -1};
void (*terminateHandler)() = nullptr;

void OnSignal(int) {
  int saved = errno;
  char byte = 1;
  ssize_t ignored = write(wakePipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void OnPipeReadable(int fd, void*) {
  char bytes[64];
  // Reads until the non-blocking pipe is empty, so signals that pile up before the loop wakes give
  // one call.
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
  if (terminateHandler != nullptr) terminateHandler();
}

}  // namespace

void ForwardTerminateSignal(void (*onTerminate)()) {
  if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  terminateHandler = onTerminate;
  Fl::add_fd(wakePipe[0], FL_READ, OnPipeReadable);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}
