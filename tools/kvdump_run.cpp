#include "tools/kvdump_run.h"

#include <cstring>
#include <string>

#include "tools/kvdump_print.h"
#include "tools/kvdump_read.h"

int RunKvdump(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  const char* path = nullptr;
  bool json = false;
  bool wrong = false;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--json") == 0) {
      json = true;
    } else if (path == nullptr && argv[k][0] != '\0') {
      path = argv[k];
    } else {
      wrong = true;
    }
  }
  if (path == nullptr || wrong) {
    err << "usage: kvdump FILE [--json]\n";
    return 1;
  }

  StoreDump dump = ReadStoreDump(path);
  if (!dump.error.empty()) {
    err << "kvdump: " << dump.error << "\n";
    if (json) PrintJsonError(dump, out);
    return 1;
  }
  if (json) {
    // The notes are in the JSON too; people running it by hand see them here.
    for (const auto& note : dump.notes) err << "kvdump: " << note << "\n";
    PrintJson(dump, out);
  } else {
    PrintText(dump, out);
  }
  return 0;
}
