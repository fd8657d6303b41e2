// The program directory as the store sees it, set to a test's own directory.
#pragma once

#include <string>

// Points ProgramDir at a host directory, in DOS form ending in a backslash.
bool SetProgramDirTo(const std::string& hostDir);
