// The programs' own shared modules, which hold what a start does not need and bring the
// libraries it needs with them: opened with dlopen when first wanted, from beside the program
// (a build's bin/, the copies the run command makes) or from the package's private library
// folder, found from the program's own folder and as installed.
#pragma once

#include <string>
#include <vector>

namespace host {

// The module's entry of that name, or null when no module of the name that has it can be
// opened (said once on standard error, with what is done without it).
void* PrivateModuleEntry(const char* module, const char* entry, const char* without);

// Where a module is looked for, in this order: the program's own folder, the private folder
// (libDir: relative to the prefix) beside its bin/, the private folder as installed.
std::vector<std::string> PrivateModulePlaces(const std::string& ownDirectory,
                                             const std::string& libDir,
                                             const std::string& installedLibDir);

}  // namespace host
