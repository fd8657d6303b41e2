// Opens the shaping module (text_shaping.h) the first time a text needs it.
#pragma once

#include <string>
#include <vector>

#include "platform/view/text_shaping.h"

// The module's shaper, opened on the first call; nullptr when no module can be opened (then
// each text is drawn as FLTK draws it, and this is said once on standard error).
textshaping::Shaper* TextShaper();

// Where the module is looked for, in this order: beside the program (a build's bin/, and the
// copies the run command makes), then the package's private library folder, as found from the
// program's own folder and as installed (libDir: that folder relative to the prefix).
std::vector<std::string> ShapingModulePlaces(const std::string& ownDirectory,
                                             const std::string& libDir,
                                             const std::string& installedLibDir);
