#include "store/store_file.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "platform/win/kernel.h"
#include "store/record_copy.h"
#include "store/save_report.h"
#include "store/store_lock.h"
#include "store/store_watch.h"
#include "store/store_write.h"
#include "store/tables.h"

namespace {

void FormatStorePath(char* path, int size) {
  std::snprintf(path, size, "%sKELVANTO.STP", ProgramDir);
}

bool HasNul(const char* field, int width) {
  return std::memchr(field, '\0', width) != nullptr;
}

void EndField(char* field, int width) {
  if (!HasNul(field, width)) EndStringInField(field, width);
}

struct RunTimeFields {
  WORD hMenu[MenuSlots];
  std::int16_t xLeft[MenuSlots];
  std::int16_t xRight[MenuSlots];
  WORD hwnd[GaugeSlots];
  WORD nLast[GaugeSlots];
};

RunTimeFields TakeRunTimeFields() {
  RunTimeFields kept;
  for (int s = 0; s < MenuSlots; ++s) {
    kept.hMenu[s] = MenuTable[s].hMenu;
    kept.xLeft[s] = MenuTable[s].xLeft;
    kept.xRight[s] = MenuTable[s].xRight;
  }
  for (int g = 0; g < GaugeSlots; ++g) {
    kept.hwnd[g] = Settings.Slots[g].hwnd;
    kept.nLast[g] = Settings.Slots[g].nLast;
  }
  return kept;
}

void PutBackRunTimeFields(const RunTimeFields& kept) {
  for (int s = 0; s < MenuSlots; ++s) {
    MenuTable[s].hMenu = kept.hMenu[s];
    MenuTable[s].xLeft = kept.xLeft[s];
    MenuTable[s].xRight = kept.xRight[s];
  }
  for (int g = 0; g < GaugeSlots; ++g) {
    Settings.Slots[g].hwnd = kept.hwnd[g];
    Settings.Slots[g].nLast = kept.nLast[g];
  }
}

enum class HeaderRead { Whole, Short, Unreadable };

// The file as one read gave it: up to one byte more than the largest store, so that a longer
// file is told from the largest one. Left uninitialised: only the bytes read are looked at.
struct ReadBytes {
  std::unique_ptr<char[]> bytes;
  UINT got = 0;
};

ReadBytes ReadWholeFile(HFILE file) {
  ReadBytes read;
  read.bytes.reset(new (std::nothrow) char[LargestStoreBytes + 1]);
  read.got =
      read.bytes ? _lread(file, read.bytes.get(), UINT(LargestStoreBytes + 1)) : UINT(HFILE_ERROR);
  return read;
}

// Takes the menu table and the settings block only when the file holds both whole; every
// string then ends inside its field.
HeaderRead TakeHeader(const ReadBytes& read) {
  if (read.got == UINT(HFILE_ERROR)) return HeaderRead::Unreadable;
  if (read.got < UINT(StoreHeaderBytes)) return HeaderRead::Short;
  RunTimeFields kept = TakeRunTimeFields();
  std::memcpy(MenuTable, read.bytes.get(), MenuTableBytes);
  std::memcpy(&Settings, read.bytes.get() + MenuTableBytes, SettingsBytes);
  PutBackRunTimeFields(kept);
  for (auto& slot : MenuTable) EndField(slot.szName, MenuNameSize);
  for (auto& line : Settings.szStartup) EndField(line, StartupLineSize);
  return HeaderRead::Whole;
}

int RecordsToRead() {
  if (Settings.nItems < 0) return 0;
  if (Settings.nItems > ItemSlots) return ItemSlots;
  return Settings.nItems;
}

// A field read from the file ends inside it; most end in padding, so that its last byte alone
// shows it.
bool EndsInside(const char* field, int width) {
  return field[width - 1] == '\0' || HasNul(field, width);
}

// One record as the file holds it, its strings ended inside their fields. The fields are looked
// at in the bytes read rather than in the copy just made, which the processor has not yet
// finished storing. memmove, not memcpy: GCC copies 344 bytes of a constant size with a string
// instruction that is slow on bytes not aligned to 8, as a record after the 3124-byte header is.
void TakeRecord(ITEMREC* record, const char* bytes) {
  bool nameEnds = EndsInside(bytes + offsetof(ITEMREC, szName), ItemNameSize);
  bool commandEnds = EndsInside(bytes + offsetof(ITEMREC, szCommand), CommandSize);
  bool workDirEnds = EndsInside(bytes + offsetof(ITEMREC, szWorkDir), WorkDirSize);
  std::memmove(record, bytes, ItemBytes);
  if (!nameEnds) EndStringInField(record->szName, ItemNameSize);
  if (!commandEnds) EndStringInField(record->szCommand, CommandSize);
  if (!workDirEnds) EndStringInField(record->szWorkDir, WorkDirSize);
}

// Takes whole records only: a record cut short by the end of the file is not taken. A record
// left from the previous load is filled again rather than freed and made anew; those not
// needed are freed.
int TakeRecords(const ReadBytes& read, int wanted) {
  int whole = int((read.got - UINT(StoreHeaderBytes)) / UINT(ItemBytes));
  if (wanted > whole) wanted = whole;
  const char* next = read.bytes.get() + StoreHeaderBytes;
  int taken = 0;
  while (taken < wanted) {
    if (!ItemTable[taken]) {
      ITEMREC* fresh = new (std::nothrow) ITEMREC;
      if (fresh == nullptr) break;
      ItemTable[taken].reset(fresh);
    }
    TakeRecord(ItemTable[taken].get(), next);
    next += ItemBytes;
    ++taken;
  }
  for (int k = taken; k < ItemSlots; ++k) ItemTable[k].reset();
  return taken;
}

void CompactMenuSlots() {
  int kept = 0;
  for (int s = 0; s < MenuSlots; ++s) {
    if (MenuTable[s].bInUse == 0) continue;
    CopyMenuSlot(s, kept);
    ++kept;
  }
  for (int s = kept; s < MenuSlots; ++s) {
    MenuTable[s].bInUse = 0;
    MenuTable[s].szName[0] = '\0';
  }
}

int CompactItemRecords() {
  int held = RecordsHeld();
  int kept = 0;
  for (int k = 0; k < held; ++k) {
    if (ItemTable[k]->bInUse == 0) continue;
    CopyItem(k, kept);
    ++kept;
  }
  for (int k = kept; k < held; ++k) ItemTable[k].reset();
  return kept;
}

// The exchanges are those of SwapItems, made on the table's pointers: the records change places
// whole instead of having their 344 bytes copied three times over at each exchange, and the
// order that comes out is the same.
void SortItemsByName(int n) {
  for (int i = 0; i <= n - 2; ++i) {
    for (int j = i + 1; j <= n - 1; ++j) {
      if (lstrcmp(ItemTable[i]->szName, ItemTable[j]->szName) > 0) ItemTable[i].swap(ItemTable[j]);
    }
  }
}

}  // namespace

void SetNewStoreSettings() {
  Settings.fInfoBar = 1;
  Settings.fPercent = 1;
  Settings.wReserved912 = 0;
  Settings.wReserved914 = 0;
  Settings.nWarning = 0;
  Settings.fBlue = 0;
  for (int g = 2; g <= 7; ++g) Settings.Slots[g].nType = std::int16_t(g - 2);
  Settings.Slots[8].nType = -1;
  Settings.Slots[9].nType = -1;
}

void SetStoreDefaults() {
  for (auto& slot : MenuTable) slot.bInUse = 0;
  SetNewStoreSettings();
  Settings.fOnTop = 0;
  Settings.fAtBottom = 0;
  Settings.fSort = 0;
  Settings.nItems = 0;
}

namespace {

// What OpenFile reports for a file that is there but may not be written (the read-only
// attribute), may not be read, or is a directory: such a store is left alone.
constexpr WORD AccessDenied = 5;
constexpr WORD FileNotFound = 2;

void RunOnDefaults() {
  for (auto& entry : ItemTable) entry.reset();
  SetStoreDefaults();
  ItemCount = 0;
}

// The header and the records of a store read whole; the records are taken only with a whole
// header.
HeaderRead TakeStore(const ReadBytes& read) {
  HeaderRead header = TakeHeader(read);
  if (header == HeaderRead::Whole) ItemCount = std::int16_t(TakeRecords(read, RecordsToRead()));
  return header;
}

// What a save writes, byte for byte: the menu table, the settings and the records.
void RememberWrittenStore(int records) {
  const int count = StoreHeaderBytes + records * ItemBytes;
  std::unique_ptr<char[]> bytes(new char[std::size_t(count)]);
  std::memcpy(bytes.get(), MenuTable, MenuTableBytes);
  std::memcpy(bytes.get() + MenuTableBytes, &Settings, SettingsBytes);
  for (int k = 0; k < records; ++k) {
    std::memcpy(bytes.get() + StoreHeaderBytes + std::size_t(k) * ItemBytes, ItemTable[k].get(),
                ItemBytes);
  }
  RememberStoreBytes(std::move(bytes), count);
}

// The file as it was read, so that a change another program makes later is told from it.
void RememberReadStore(ReadBytes read) {
  if (read.got == UINT(HFILE_ERROR)) {
    ForgetStoreBytes();
  } else {
    RememberStoreBytes(std::move(read.bytes), int(read.got));
  }
}

bool savePending = false;

bool Replace(const char* path, int records) {
  if (ReplaceStoreFile(path, records)) {
    RememberWrittenStore(records);
    return true;
  }
  ReportSaveFailure(path);
  return false;
}

// A store made again on the defaults, under the lock: another program that saved meanwhile
// (a second bar starting beside this one) keeps its file.
void MakeAgain(const char* path, bool wasMissing) {
  StoreLock lock(path);
  if (!lock.Held() || StoreChangedElsewhere()) return;
  if (wasMissing) {
    OFSTRUCT info;
    HFILE made = OpenFile(path, &info, OF_READ);
    if (made != HFILE_ERROR) {
      _lclose(made);
      return;
    }
  }
  Replace(path, 0);
}

int CompactAndSort() {
  CompactMenuSlots();
  int n = CompactItemRecords();
  Settings.nItems = std::int16_t(n);
  if (Settings.fSort != 0) SortItemsByName(n);
  return n;
}

// A store that is there but may not be written (made read-only, say) is left as it is, and the
// failed save is told like any other.
int WriteStore(const char* path, int n) {
  OFSTRUCT info;
  HFILE existing = OpenFile(path, &info, OF_READWRITE);
  if (existing != HFILE_ERROR) {
    _lclose(existing);
  } else if (info.nErrCode == AccessDenied) {
    ReportSaveFailure(path);
    return 0;
  }
  return Replace(path, n) ? 1 : 0;
}

}  // namespace

void LoadStore() {
  ForgetStoreBytes();
  // The tables are the file's now: a save that waited has nothing left to write.
  savePending = false;
  // Without a program directory there is no place for the store: nothing is read or kept.
  if (ProgramDir[0] == '\0') {
    RunOnDefaults();
    return;
  }
  char path[300];
  FormatStorePath(path, sizeof path);
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READWRITE);

  if (file == HFILE_ERROR) {
    RunOnDefaults();
    if (info.nErrCode != AccessDenied) MakeAgain(path, true);
    return;
  }
  ReadBytes read = ReadWholeFile(file);
  _lclose(file);
  HeaderRead header = TakeStore(read);
  RememberReadStore(std::move(read));
  if (header == HeaderRead::Whole) return;
  RunOnDefaults();
  // A file too short for its header is a damaged store, made again like a missing one.
  if (header == HeaderRead::Short) MakeAgain(path, false);
}

StoreFileRead ReadStoreFile(const char* path) {
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READ);
  if (file == HFILE_ERROR) {
    RunOnDefaults();
    return info.nErrCode == FileNotFound ? StoreFileRead::Missing : StoreFileRead::Unreadable;
  }
  HeaderRead header = TakeStore(ReadWholeFile(file));
  _lclose(file);
  if (header == HeaderRead::Whole) return StoreFileRead::Read;
  RunOnDefaults();
  return header == HeaderRead::Short ? StoreFileRead::Short : StoreFileRead::Unreadable;
}

bool GetStorePath(char* path, int size) {
  if (ProgramDir[0] == '\0') return false;
  FormatStorePath(path, size);
  return true;
}

bool StoreSavePending() {
  return savePending;
}

int SaveStore() {
  int n = CompactAndSort();
  char path[300];
  if (!GetStorePath(path, sizeof path)) return 0;
  StoreLock lock(path);
  savePending = !lock.Held();
  if (savePending) return 0;
  // Another program's change that was not taken up first (ChangeStore does) is not written over:
  // the save fails and is told like any other.
  if (StoreChangedElsewhere()) {
    ReportSaveFailure(path);
    return 0;
  }
  return WriteStore(path, n);
}

int SaveStoreTo(const char* path) {
  int n = CompactAndSort();
  StoreLock lock(path);
  return lock.Held() ? WriteStore(path, n) : 0;
}
