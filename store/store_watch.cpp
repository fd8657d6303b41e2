#include "store/store_watch.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/win/kernel.h"
#include "store/records.h"
#include "store/tables.h"

namespace {

// What the file held, as its bytes were read or written: knownCount of them.
std::unique_ptr<char[]> knownBytes;
UINT knownCount = 0;
bool known = false;
// The file's stamp when it last read the same as knownBytes, kept only when it was old enough to
// tell: while it stays, the file is not read again.
FILESTAMP agreedStamp{};
bool agreed = false;
StoreReader readStore = ReadStoreFile;
StoreStamper stampStore = GetFileStamp;
void (*takeUpStore)() = nullptr;

bool SameStamp(const FILESTAMP& a, const FILESTAMP& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.writtenNs == b.writtenNs && a.changedNs == b.changedNs;
}

// File times come from a coarse clock: a second write in place within its step keeps the stamp
// of the first, so only a stamp whose last change lies well back tells that nothing was written.
bool Settled(const FILESTAMP& stamp) {
  return stamp.takenNs - stamp.changedNs >= StoreStampSettleNs;
}

}  // namespace

void RememberStoreBytes(std::unique_ptr<char[]> bytes, int count) {
  knownBytes = std::move(bytes);
  knownCount = UINT(count);
  known = true;
  agreed = false;
}

void RememberStoreBytes(const void* bytes, int count) {
  std::unique_ptr<char[]> copy(new char[std::size_t(count)]);
  std::memcpy(copy.get(), bytes, std::size_t(count));
  RememberStoreBytes(std::move(copy), count);
}

void ForgetStoreBytes() {
  knownBytes.reset();
  knownCount = 0;
  known = false;
  agreed = false;
}

UINT ReadStoreFile(const char* path, char* buffer, UINT room) {
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READ);
  if (file == HFILE_ERROR) return UINT(HFILE_ERROR);
  UINT got = _lread(file, buffer, room);
  _lclose(file);
  return got;
}

void SetStoreStamper(StoreStamper stamper) {
  stampStore = stamper != nullptr ? stamper : GetFileStamp;
}

void SetStoreReader(StoreReader reader) {
  readStore = reader != nullptr ? reader : ReadStoreFile;
}

bool StoreChangedElsewhere() {
  if (!known || ProgramDir[0] == '\0') return false;
  // Put together without the formatter: this runs every second.
  char path[sizeof ProgramDir + sizeof "KELVANTO.STP"];
  std::size_t dirLength = ::strnlen(ProgramDir, sizeof ProgramDir - 1);
  std::memcpy(path, ProgramDir, dirLength);
  std::memcpy(path + dirLength, "KELVANTO.STP", sizeof "KELVANTO.STP");
  // The stamp comes before the bytes: a write while they are read leaves a stamp unlike it.
  FILESTAMP stamp;
  if (!stampStore(path, &stamp)) return false;
  if (agreed && SameStamp(stamp, agreedStamp)) return false;
  // One byte more than the largest store tells a longer file from the largest one. Left
  // uninitialised: only the bytes read are looked at.
  const UINT room = UINT(LargestStoreBytes + 1);
  std::unique_ptr<char[]> now(new char[room]);
  UINT got = readStore(path, now.get(), room);
  if (got == UINT(HFILE_ERROR) || got < UINT(StoreHeaderBytes)) return false;
  bool changed = got != knownCount || std::memcmp(now.get(), knownBytes.get(), got) != 0;
  agreed = !changed && Settled(stamp);
  if (agreed) agreedStamp = stamp;
  return changed;
}

void SetStoreTakeUp(void (*takeUp)()) {
  takeUpStore = takeUp;
}

int TakeUpChangedStore() {
  if (takeUpStore == nullptr || !StoreChangedElsewhere()) return 0;
  takeUpStore();
  return 1;
}
