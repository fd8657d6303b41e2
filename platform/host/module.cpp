// The program file, and instance thunks (plain function pointers here).
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"

int GetModuleFileName(HINSTANCE, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  char exe[4096];
  // readlink adds no terminator, so one byte is held back for the NUL set below.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) {
    buffer[0] = '\0';
    return 0;
  }
  exe[n] = '\0';
  std::string dos;
  // A program outside the mapped drives is reported by its host path.
  if (!host::HostToDos(exe, dos)) dos = exe;
  // A longer path is cut: size 8 leaves 7 characters and the NUL.
  int length = std::min(int(dos.size()), size - 1);
  std::memcpy(buffer, dos.data(), length);
  buffer[length] = '\0';
  return length;
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
  return proc;
}
void FreeProcInstance(FARPROC) {}
