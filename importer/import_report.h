// What kvimport tells about a run: the menus made or filled, the items added, what did not fit,
// and with verbose every entry passed over and why.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "importer/entry_choice.h"
#include "importer/entry_files.h"
#include "importer/import_plan.h"

struct SkippedEntry {
  std::string path;
  Skip why;
};

struct ImportRun {
  std::string storePath;    // DOS path
  std::size_t entries = 0;  // desktop files looked at
  EntryFiles found;
  std::vector<SkippedEntry> skipped;
  MenuTitles titles;
  ImportResult result;
  bool dryRun = false;
  bool verbose = false;
};

void PrintImportReport(const ImportRun& run, std::ostream& out);
