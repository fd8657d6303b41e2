// Any bytes as KELVANTO.STP: LoadStore and SaveStore must keep every string inside its field,
// take no record that the file does not hold whole, and leave the tables as the invariants say.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"
#include "store/store_file.h"
#include "store/tables.h"

namespace {

bool Ended(const char* field, int width) {
  return std::memchr(field, '\0', std::size_t(width)) != nullptr;
}

void CheckStrings() {
  for (const auto& slot : MenuTable) FUZZ_CHECK(Ended(slot.szName, MenuNameSize));
  for (const auto& line : Settings.szStartup) FUZZ_CHECK(Ended(line, StartupLineSize));
  for (int k = 0; k < RecordsHeld(); ++k) {
    FUZZ_CHECK(Ended(ItemTable[k]->szName, ItemNameSize));
    FUZZ_CHECK(Ended(ItemTable[k]->szCommand, CommandSize));
    FUZZ_CHECK(Ended(ItemTable[k]->szWorkDir, WorkDirSize));
  }
}

// Entries 0 .. held-1 hold records, every later entry is empty.
void CheckHeld(int held) {
  for (int k = 0; k < ItemSlots; ++k) FUZZ_CHECK(bool(ItemTable[k]) == (k < held));
}

std::vector<unsigned char> ReadBack(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    unsigned char chunk[8192];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
      bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
  }
  return bytes;
}

void CheckLoaded(const std::uint8_t* data, std::size_t size) {
  int expect = 0;
  if (size >= std::size_t(StoreHeaderBytes)) {
    int wanted = std::clamp(int(Settings.nItems), 0, ItemSlots);
    expect = std::min(wanted, int((size - StoreHeaderBytes) / ItemBytes));
  }
  FUZZ_CHECK(ItemCount == expect);
  CheckHeld(expect);
  CheckStrings();
  // Every record is the file's bytes, but for a string end put in where the file had none.
  for (int k = 0; k < expect; ++k) {
    const std::uint8_t* from = data + StoreHeaderBytes + std::size_t(k) * ItemBytes;
    const ITEMREC* record = ItemTable[k].get();
    FUZZ_CHECK(std::memcmp(&record->bShow, from + offsetof(ITEMREC, bShow), 5) == 0);
    FUZZ_CHECK(std::memcmp(record->szName, from, ItemNameSize - 1) == 0);
  }
}

void CheckSaved(const std::string& path) {
  const int n = Settings.nItems;
  FUZZ_CHECK(n >= 0 && n <= ItemSlots);
  CheckHeld(n);
  CheckStrings();
  // The program writes bInUse 0 or 1; any other value from a damaged file counts as in use.
  for (int k = 0; k < n; ++k) FUZZ_CHECK(ItemTable[k]->bInUse != 0);
  if (Settings.fSort != 0) {
    for (int k = 1; k < n; ++k)
      FUZZ_CHECK(lstrcmp(ItemTable[k - 1]->szName, ItemTable[k]->szName) <= 0);
  }
  int inUse = 0;
  while (inUse < MenuSlots && MenuTable[inUse].bInUse != 0) ++inUse;
  for (int s = inUse; s < MenuSlots; ++s) {
    FUZZ_CHECK(MenuTable[s].bInUse == 0);
    FUZZ_CHECK(MenuTable[s].szName[0] == '\0');
  }

  // Written anew, holding exactly what memory holds and nothing behind it.
  std::vector<unsigned char> file = ReadBack(path);
  const std::size_t written = std::size_t(StoreHeaderBytes) + std::size_t(n) * ItemBytes;
  FUZZ_CHECK(file.size() == written);
  FUZZ_CHECK(std::memcmp(file.data(), MenuTable, MenuTableBytes) == 0);
  FUZZ_CHECK(std::memcmp(file.data() + MenuTableBytes, &Settings, SettingsBytes) == 0);
  for (int k = 0; k < n; ++k) {
    FUZZ_CHECK(std::memcmp(file.data() + StoreHeaderBytes + std::size_t(k) * ItemBytes,
                           ItemTable[k].get(), ItemBytes) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string dos;
    host::HostToDos(FuzzDir(), dos);
    std::snprintf(ProgramDir, sizeof ProgramDir, "%s\\", dos.c_str());
    return FuzzDir() + "/KELVANTO.STP";
  }();
  WriteFuzzFile(path, data, size);
  ResetStoreTables();

  LoadStore();
  CheckLoaded(data, size);
  SaveStore();
  CheckSaved(path);

  // What was saved loads again as it stands.
  const int saved = Settings.nItems;
  LoadStore();
  FUZZ_CHECK(ItemCount == saved);
  return 0;
}
