// kvimport on this machine's installed applications (/usr/share/applications), and on a folder
// of 500 generated entries: finding, reading and choosing the entries, placing them into a
// fresh empty store and writing it. The entry counts are reported with the times.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "importer/application_dirs.h"
#include "importer/entry_files.h"
#include "importer/import_run.h"
#include "platform/host/drive_map.h"

namespace {

// Times RunImport over a data directory, either the system's or a generated one, through the
// shared ImportFrom. ImportFrom sets the XDG variables before anything looks for entries, and
// points the home one at a path that is not created, so the user's own entries stay out. The files
// are counted once before timing starts. A BenchDir is removed when it goes out of scope; the
// generated case holds two, one for the entries and one for the store.
class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kvimportbench.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) dir_ = name.data();
  }
  ~BenchDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Path() const { return dir_; }

 private:
  std::string dir_;
};

// The eight kinds are picked by k % 8 below, so a change in their number must be made there too.
constexpr const char* Kinds[] = {"AudioVideo", "Development", "Game",   "Graphics",
                                 "Network",    "Office",      "System", "Utility"};

// Names fall while file numbers rise, so file order is not name order. With count 500, generated-0
// is "Program 500" and generated-9 is "Program 491" in Development.
void WriteGenerated(const std::string& dataDir, int count) {
  std::string apps = dataDir + "/applications";
  std::filesystem::create_directories(apps);
  for (int k = 0; k < count; ++k) {
    std::ofstream(apps + "/generated-" + std::to_string(k) + ".desktop")
        << "[Desktop Entry]\nType=Application\nName=Program " << (count - k)
        << "\nName[de]=Programm " << k << "\nGenericName=Tool\nComment=A generated program\n"
        << "Exec=program-" << k << " %U\nIcon=program\nTerminal=false\nCategories=GTK;"
        << Kinds[k % 8] << ";\nMimeType=text/plain;\nKeywords=one;two;three;\n"
        << "[Desktop Action New]\nName=New\nExec=program-" << k << " --new\n";
  }
}

// Each run imports into a store that is not there yet, so every run does the whole work.
void ImportFrom(benchmark::State& state, const std::string& dataDirs) {
  BenchDir dir;
  if (dir.Path().empty()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  ::setenv("XDG_DATA_HOME", (dir.Path() + "/nothing").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", dataDirs.c_str(), 1);
  host::ResetDrives();
  std::size_t entries = FindEntryFiles(ApplicationDirs()).files.size();
  ImportOptions options;
  options.store = dir.Path() + "/KELVANTO.STP";
  for (auto _ : state) {
    // No store exists on the first run, so the result of the removal is ignored.
    std::remove(options.store.c_str());
    // Messages are kept in memory, and the error text becomes the benchmark's failure message.
    std::ostringstream out, err;
    if (RunImport(options, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  // Counts the entry files found, which need not equal the items placed in the store.
  state.counters["entries"] = double(entries);
}

void BM_ImportInstalledApplications(benchmark::State& state) {
  ImportFrom(state, "/usr/share");
}
BENCHMARK(BM_ImportInstalledApplications)->Unit(benchmark::kMillisecond);

void BM_ImportFiveHundredEntries(benchmark::State& state) {
  // Must outlive ImportFrom, which reads the entries from this directory.
  BenchDir data;
  WriteGenerated(data.Path(), 500);
  ImportFrom(state, data.Path());
}
BENCHMARK(BM_ImportFiveHundredEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
