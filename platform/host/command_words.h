// A command line taken apart as the user wrote it: words split at blanks, double quotes grouping.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

struct Word {
  std::string text;
  std::size_t start = 0;  // where it stands in the line, quotes included
  std::size_t end = 0;
  bool quoted = false;
};

// Blanks separate words; double quotes group blanks into a word and are dropped themselves. A
// quote that never closes runs to the end of the line.
std::vector<Word> SplitCommandLine(const char* line);

// A host program knows nothing of drive letters, so absolute DOS paths on a mapped drive are
// handed over under their host names; everything else goes as written.
std::string HostArgument(const std::string& word);

}  // namespace host
