// The files of an XDND drop: text/uri-list lines (file:// URIs) or plain paths.
#pragma once

#include <string>
#include <vector>

// Host paths of the local files named in the dropped text; other URIs are left out.
std::vector<std::string> DroppedHostPaths(const std::string& dropped);
