// Telling a document from a program that lacks its execute bit. A file that cannot be run is
// opened with the application the desktop gives its kind, unless it looks like a program: then
// opening it would hand a program to a viewer, and the user learns that it cannot be run.
#pragma once

#include <string>

namespace host {

// Whether a regular file without execute permission is a program all the same: it begins as an
// executable or a script does (ELF, "#!", a DOS "MZ" header), or its name ends in an extension
// that programs and installers carry (.exe, .com, .sh, .run, .bin, .appimage). It is opened
// without blocking and only its first bytes are read.
bool LooksLikeProgram(const std::string& hostPath);

}  // namespace host
