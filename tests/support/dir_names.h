// What a directory holds, by name.
#pragma once

#include <string>
#include <vector>

// The names of the entries of a host directory, sorted; empty when it cannot be read.
std::vector<std::string> NamesIn(const std::string& dir);
