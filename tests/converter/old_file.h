// A model of an old settings file: the INI text it is written as, and the store that the
// converter must make of it, laid out byte by byte from the file format's offsets.
#pragma once

#include <string>
#include <vector>

struct OldEntry {
  std::string name;
  std::string command;
  std::string workDir;  // what the converted record must hold
};

constexpr int ListedTotal = -1;   // the count key gives the number of lines written
constexpr int OmittedTotal = -2;  // the count key is left out

struct OldMenu {
  std::string title;
  std::vector<OldEntry> entries;
  int eTotal = ListedTotal;
};

struct OldFile {
  std::string onTop;     // "" leaves the key out
  std::string location;  // "" leaves the key out
  std::vector<std::string> startup;
  int sTotal = ListedTotal;
  std::vector<OldMenu> menus;
  int total = ListedTotal;
};

// The file in CR LF lines, each menu's section after the "Menues" section.
std::string IniText(const OldFile& file);

// The converted store of a file whose counts are all listed and within the limits.
struct ExpectedFlags {
  int onTop = 0;
  int atBottom = 0;
};
std::string ExpectedStore(const OldFile& file, ExpectedFlags flags = {});
