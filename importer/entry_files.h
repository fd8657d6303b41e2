// Finding the desktop files in the applications folders, each under its desktop file id: its
// path below the folder with the slashes turned into dashes (kde/konsole.desktop is
// kde-konsole.desktop).
#pragma once

#include <string>
#include <vector>

struct EntryFile {
  std::string id;
  std::string path;  // host path
};

struct EntryFiles {
  std::vector<EntryFile> files;   // the first file of each id, folder by folder
  std::vector<EntryFile> hidden;  // files whose id an earlier file took
  std::size_t beyond = 0;         // files past the bound, not looked at
};

// A folder holds a few hundred entries; the bound keeps a runaway folder from taking the run.
constexpr std::size_t MostEntryFiles = 10000;
// Folders below an applications folder are followed this deep.
constexpr int MostFolderDepth = 8;

// Lists the *.desktop names of each folder and its subfolders, in name order. A folder that is
// missing, unreadable or no folder at all (a FIFO of that name) gives nothing; one reached
// again through a link is not listed twice, so links in a loop end. What stands under a
// .desktop name is not looked at here: whether it is a file to read is the reader's question.
EntryFiles FindEntryFiles(const std::vector<std::string>& folders);
