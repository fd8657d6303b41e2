#include <cstring>

#include "platform/win/kernel.h"

// A case-sensitive byte comparison: only its sign is promised.
int lstrcmp(LPCSTR a, LPCSTR b) {
  return std::strcmp(a ? a : "", b ? b : "");
}
