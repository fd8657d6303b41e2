// One conversion of a full old settings file (10 startup lines, 20 menus, 200 entries), from
// reading KELVANTO.INI to the store written beside it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "converter/old_settings.h"
#include "converter/run_converter.h"
#include "platform/host/drive_map.h"
#include "platform/win/user.h"
#include "store/tables.h"

// The closing message is not shown here.
int MessageBox(HWND, LPCSTR, LPCSTR, UINT) {
  return IDOK;
}

namespace {

std::string FullOldFile() {
  // Each total must match the lines written after it: STotal=10 goes with the ten SCmnd lines, as
  // Total=20 and ETotal=10 do with the loops below.
  std::string text = "[Startup]\r\nOnTop=1\r\nLocation=0\r\nSTotal=10\r\n";
  for (int k = 1; k <= 10; ++k)
    text += "SCmnd " + std::to_string(k) + "=c:\\windows\\tool" + std::to_string(k) + ".exe\r\n";
  text += "\r\n[Menues]\r\nTotal=20\r\n";
  for (int m = 1; m <= 20; ++m)
    text += "Menu " + std::to_string(m) + "=Menu" + std::to_string(m) + "\r\n";
  // Section names repeat the values of the Menu lines above. Menu 3, entry 7 gives, under [Menu3],
  // "Entry 7=Program 3-7" and "Run 7=c:\apps\p3-7\prog.exe /x notes.txt".
  for (int m = 1; m <= 20; ++m) {
    text += "\r\n[Menu" + std::to_string(m) + "]\r\nETotal=10\r\n";
    for (int e = 1; e <= 10; ++e) {
      std::string id = std::to_string(m) + "-" + std::to_string(e);
      text += "Entry " + std::to_string(e) + "=Program " + id + "\r\n";
      text += "Run " + std::to_string(e) + "=c:\\apps\\p" + id + "\\prog.exe /x notes.txt\r\n";
    }
  }
  return text;
}

// A directory of its own holding the old file, current while the benchmark runs.
class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kvconvbench.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return;
    dir_ = name.data();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // conversion reads it.
    std::ofstream(dir_ + "/KELVANTO.INI", std::ios::binary) << FullOldFile();
    char here[4096];
    // The old directory must be noted before chdir, for the destructor to return to.
    if (::getcwd(here, sizeof here) != nullptr) saved_ = here;
    if (::chdir(dir_.c_str()) != 0) dir_.clear();
    host::ResetDrives();
  }
  // Leaves the directory before deleting it, so the process does not stay in one that is gone.
  ~BenchDir() {
    if (!saved_.empty() && ::chdir(saved_.c_str()) != 0) std::perror("chdir");
    host::ResetDrives();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  bool Ok() const { return !dir_.empty(); }

 private:
  std::string dir_;
  std::string saved_;
};

void BM_ConvertFullOldFile(benchmark::State& state) {
  BenchDir dir;
  if (!dir.Ok()) {
    state.SkipWithError("no directory");
    return;
  }
  for (auto _ : state) {
    // Empties the tables before each conversion, inside the timed part, so records of the last run
    // cannot satisfy the EntryCount check.
    ResetStoreTables();
    if (RunConverter() != 1 || EntryCount != ItemSlots) state.SkipWithError("conversion failed");
  }
}

}  // namespace

BENCHMARK(BM_ConvertFullOldFile);

BENCHMARK_MAIN();
