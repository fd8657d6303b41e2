#include "store/store_watch.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/kernel.h"
#include "store/records.h"
#include "store/tables.h"

namespace {

std::vector<char> knownBytes;
bool known = false;
void (*takeUpStore)() = nullptr;

}  // namespace

void RememberStoreBytes(const void* bytes, int count) {
  const char* first = static_cast<const char*>(bytes);
  knownBytes.assign(first, first + count);
  known = true;
}

void ForgetStoreBytes() {
  knownBytes.clear();
  known = false;
}

bool StoreChangedElsewhere() {
  if (!known || ProgramDir[0] == '\0') return false;
  char path[300];
  std::snprintf(path, sizeof path, "%sKELVANTO.STP", ProgramDir);
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READ);
  if (file == HFILE_ERROR) return false;
  // One byte more than the largest store tells a longer file from the largest one. Left
  // uninitialised: a check runs every second, and only the bytes read are looked at.
  const UINT room = UINT(LargestStoreBytes + 1);
  std::unique_ptr<char[]> now(new char[room]);
  UINT got = _lread(file, now.get(), room);
  _lclose(file);
  if (got == UINT(HFILE_ERROR) || got < UINT(StoreHeaderBytes)) return false;
  return got != knownBytes.size() || std::memcmp(now.get(), knownBytes.data(), got) != 0;
}

void SetStoreTakeUp(void (*takeUp)()) {
  takeUpStore = takeUp;
}

int TakeUpChangedStore() {
  if (takeUpStore == nullptr || !StoreChangedElsewhere()) return 0;
  takeUpStore();
  return 1;
}
