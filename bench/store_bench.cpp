// Loading and saving the store against the floor of one open, one read (or write) and one close
// of a file of the same size; a save writes a new file and renames it into place, so its floor
// is that of a new file written, closed and renamed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/drive_map.h"
#include "store/store_file.h"
#include "store/tables.h"

namespace {

// A program directory of its own, holding KELVANTO.STP; removed at the end of the benchmark.
class BenchStore {
 public:
  BenchStore() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kvbench.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) dir_ = name.data();
    std::string dos;
    host::HostToDos(dir_, dos);
    std::snprintf(ProgramDir, sizeof ProgramDir, "%s\\", dos.c_str());
    ResetStoreTables();
    LoadStore();  // creates the file with the defaults
  }
  ~BenchStore() {
    ResetStoreTables();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string FilePath() const { return dir_ + "/KELVANTO.STP"; }
  bool Ok() const { return !dir_.empty(); }

 private:
  std::string dir_;
};

void FillField(char* field, int width, const std::string& text) {
  std::snprintf(field, std::size_t(width), "%s", text.c_str());
}

// 20 menus and 200 items; item k gets name number `names - k` so that a sort has work to do.
void FillTables(int names) {
  for (int s = 0; s < MenuSlots; ++s) {
    FillField(MenuTable[s].szName, MenuNameSize, "Menu " + std::to_string(s));
    MenuTable[s].bIndex = BYTE(s);
    MenuTable[s].bInUse = 1;
  }
  for (int k = 0; k < ItemSlots; ++k) {
    if (!ItemTable[k]) ItemTable[k] = std::make_unique<ITEMREC>();
    ITEMREC& item = *ItemTable[k];
    FillField(item.szName, ItemNameSize, "Program " + std::to_string(100000 + names - k));
    FillField(item.szCommand, CommandSize, "C:\\APPS\\TOOL" + std::to_string(k) + ".EXE /a /b");
    FillField(item.szWorkDir, WorkDirSize, "C:\\WORK\\DIR" + std::to_string(k));
    item.bMenu = BYTE(k % MenuSlots);
    item.bSeq = BYTE(k + 1);
    item.bInUse = 1;
  }
}

void MakeFullStore() {
  FillTables(ItemSlots);
  SaveStore();
}

void BM_LoadStoreFull(benchmark::State& state) {
  BenchStore store;
  MakeFullStore();
  for (auto _ : state) LoadStore();
  if (ItemCount != ItemSlots) state.SkipWithError("the full store did not load");
  state.SetBytesProcessed(std::int64_t(state.iterations()) * LargestStoreBytes);
}

void BM_LoadStoreEmpty(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) LoadStore();
}

void BM_SaveStoreFull(benchmark::State& state) {
  BenchStore store;
  MakeFullStore();
  LoadStore();
  for (auto _ : state) SaveStore();
  state.SetBytesProcessed(std::int64_t(state.iterations()) * LargestStoreBytes);
}

void BM_SaveStoreEmpty(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) SaveStore();
}

// All 200 records kept, their names in falling order: the sort makes the most exchanges.
void BM_SaveStoreSorted(benchmark::State& state) {
  BenchStore store;
  Settings.fSort = 1;
  for (auto _ : state) {
    state.PauseTiming();
    FillTables(ItemSlots);
    state.ResumeTiming();
    SaveStore();
  }
  if (Settings.nItems != ItemSlots) state.SkipWithError("the save kept the wrong records");
}

// Half of the records marked removed (every other one) and the rest sorted by name.
void BM_SaveStoreRemovedSorted(benchmark::State& state) {
  BenchStore store;
  Settings.fSort = 1;
  for (auto _ : state) {
    state.PauseTiming();
    FillTables(ItemSlots);
    for (int k = 0; k < ItemSlots; k += 2) ItemTable[k]->bInUse = 0;
    state.ResumeTiming();
    SaveStore();
  }
  if (Settings.nItems != ItemSlots / 2) state.SkipWithError("the save kept the wrong records");
}

void BM_FloorRead(benchmark::State& state) {
  BenchStore store;
  MakeFullStore();
  const std::string path = store.FilePath();
  std::vector<char> buffer(LargestStoreBytes);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    benchmark::DoNotOptimize(n);
  }
}

void BM_FloorWrite(benchmark::State& state) {
  BenchStore store;
  MakeFullStore();
  const std::string path = store.FilePath();
  std::vector<char> buffer(LargestStoreBytes, 'x');
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ssize_t n = ::write(fd, buffer.data(), buffer.size());
    ::close(fd);
    benchmark::DoNotOptimize(n);
  }
}

// A new file beside the old one, written, closed and renamed in its place.
void BM_FloorWriteRename(benchmark::State& state) {
  BenchStore store;
  MakeFullStore();
  const std::string path = store.FilePath();
  const std::string temp = path + ".new";
  std::vector<char> buffer(LargestStoreBytes, 'x');
  for (auto _ : state) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ssize_t n = ::write(fd, buffer.data(), buffer.size());
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    benchmark::DoNotOptimize(n);
  }
}

}  // namespace

BENCHMARK(BM_FloorRead);
BENCHMARK(BM_LoadStoreFull);
BENCHMARK(BM_LoadStoreEmpty);
BENCHMARK(BM_FloorWrite);
BENCHMARK(BM_FloorWriteRename);
BENCHMARK(BM_SaveStoreFull);
BENCHMARK(BM_SaveStoreEmpty);
BENCHMARK(BM_SaveStoreSorted);
BENCHMARK(BM_SaveStoreRemovedSorted);

BENCHMARK_MAIN();
