#include "importer/import_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "converter/store_path.h"
#include "importer/application_dirs.h"
#include "importer/import_report.h"
#include "platform/host/drive_map.h"
#include "platform/host/home_dir.h"
#include "platform/host/program_options.h"
#include "platform/host/shown_text.h"
#include "platform/host/user_data_dir.h"
#include "platform/win/dos.h"
#include "store/records.h"
#include "store/store_file.h"
#include "store/store_lock.h"

namespace {

constexpr int CurrentDirSize = 256;

// The DOS path of the store: KELVANTO.STP of the current directory, or the file named.
bool StorePath(const std::string& hostPath, std::string& dosPath, std::ostream& err) {
  if (hostPath.empty()) {
    char dir[CurrentDirSize];
    if (_getcwd(dir, sizeof dir) == nullptr) {
      err << "kvimport: the current directory has no DOS name\n";
      return false;
    }
    char path[StorePathSize];
    FormatFilePath(dir, StoreFileName, path, sizeof path);
    dosPath = path;
    return true;
  }
  std::string absolute = hostPath;
  if (absolute.front() != '/') {
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd != nullptr) absolute = std::string(cwd) + "/" + hostPath;
    std::free(cwd);
  }
  if (!host::HostToDos(absolute, dosPath) || dosPath.size() >= StorePathSize) {
    err << "kvimport: " << ShownText(hostPath) << " has no DOS name\n";
    return false;
  }
  return true;
}

// Something under the store's name that is no file (a FIFO, a device, a dangling link) reads
// as no store; it is not to be replaced by one.
bool NothingThere(const std::string& dosPath) {
  std::string hostPath;
  struct stat info;
  return host::DosToHost(dosPath, hostPath) && ::lstat(hostPath.c_str(), &info) != 0 &&
         errno == ENOENT;
}

bool ReadStore(const std::string& dosPath, std::ostream& err) {
  switch (ReadStoreFile(dosPath.c_str())) {
    case StoreFileRead::Read:
      return true;
    case StoreFileRead::Missing:
      if (NothingThere(dosPath)) return true;
      err << "kvimport: " << ShownText(dosPath) << " is not a store file\n";
      return false;
    case StoreFileRead::Short:
      err << "kvimport: " << ShownText(dosPath) << " is too short to be a store\n";
      return false;
    case StoreFileRead::Unreadable:
      break;
  }
  err << "kvimport: " << ShownText(dosPath) << " cannot be read\n";
  return false;
}

std::vector<Application> ChooseEntries(ImportRun& run) {
  std::vector<std::string> desktops = CurrentDesktops();
  std::vector<Application> apps;
  for (const EntryFile& file : run.found.files) {
    Application app;
    Skip why = ChooseEntry(file, desktops, app);
    if (why == Skip::Taken) {
      apps.push_back(std::move(app));
    } else {
      run.skipped.push_back({file.path, why});
    }
  }
  return apps;
}

}  // namespace

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  SetStoreLockWait(ToolStoreLockWait);
  ImportRun run;
  run.dryRun = options.dryRun;
  run.verbose = options.verbose;
  if (!StorePath(options.store, run.storePath, err) || !ReadStore(run.storePath, err)) return 2;

  run.found = FindEntryFiles(ApplicationDirs());
  run.entries = run.found.files.size() + run.found.hidden.size();
  std::vector<Application> apps = ChooseEntries(run);
  run.titles = UsersMenuTitles();
  run.result = ImportIntoTables(apps, HomeWorkPath(), run.titles);

  // Nothing new is nothing to write: a store that was not there is not made either.
  if (!options.dryRun && run.result.Added() > 0) {
    // The store as it is now, read again under the lock: another program may have saved while
    // the entries were read, and its change is kept.
    StoreLock lock(run.storePath.c_str());
    bool written = lock.Held() && ReadStore(run.storePath, err);
    if (written) {
      run.titles = UsersMenuTitles();
      run.result = ImportIntoTables(apps, HomeWorkPath(), run.titles);
      written = run.result.Added() == 0 || SaveStoreTo(run.storePath.c_str()) != 0;
    }
    if (!written) {
      err << "kvimport: " << ShownText(run.storePath) << " could not be written; it is as it was\n";
      return 2;
    }
  }
  PrintImportReport(run, out);
  return 0;
}

namespace {

// --store takes a value, which the shared option reader does not know: it is taken out first.
// A --store without one stays behind, for the reader to refuse.
std::vector<const char*> TakeStore(int argc, const char* const* argv, std::string& store) {
  std::vector<const char*> rest;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (std::strcmp(word, "--") == 0) {
      rest.insert(rest.end(), argv + k, argv + argc);
      break;
    }
    if (std::strcmp(word, "--store") == 0 && k + 1 < argc && argv[k + 1][0] != '\0') {
      store = argv[++k];
    } else if (std::strncmp(word, "--store=", 8) == 0 && word[8] != '\0') {
      store = word + 8;
    } else {
      rest.push_back(word);
    }
  }
  return rest;
}

}  // namespace

int RunKvimport(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ImportOptions options;
  std::vector<const char*> rest = TakeStore(argc, argv, options.store);
  std::string barStore = host::ProgramFilesDir(host::RunningProgramDir()) + "/KELVANTO.STP";
  host::ProgramOptions reader{
      "kvimport",
      "Usage: kvimport [--store FILE] [--dry-run] [--verbose]\n"
      "Adds the installed applications (their desktop entries) to KELVANTO.STP in the current\n"
      "directory as items, one menu per kind of application. Items already in their menu are\n"
      "not added again; nothing that is there is changed. The bar's store is\n"
      "  " +
          barStore +
          "\n"
          "\n"
          "  --store FILE  fill this store file instead\n"
          "  --dry-run     print what would be added and write nothing\n"
          "  --verbose     list the items added and the entries passed over, and why\n"
          "  --help        show this help and exit\n"
          "  --version     show the version and exit\n",
      {{"--dry-run", &options.dryRun}, {"--verbose", &options.verbose}}};
  int verdict = host::ReadOptions(reader, int(rest.size()), rest.data(), out, err);
  if (verdict != host::RunProgram) return verdict;
  return RunImport(options, out, err);
}
