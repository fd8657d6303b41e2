/*
 * Reads dropped text line by line and keeps the absolute local paths, in their order and with
 * duplicates; only file URIs are percent-decoded.
 */
#include "platform/view/file_uri.h"

#include <sstream>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Both digits must be there: "%20" gives 2 * 16 + 0 = 32, a space, while "%4" at the end or
    // "%zz" stays as written.
    if (text[k] == '%' && k + 2 < text.size()) {
      int high = HexValue(text[k + 1]), low = HexValue(text[k + 2]);
      if (high >= 0 && low >= 0) {
        out += char(high * 16 + low);
        k += 2;
        continue;
      }
    }
    out += text[k];
  }
  return out;
}

}  // namespace

std::vector<std::string> DroppedHostPaths(const std::string& dropped) {
  std::vector<std::string> paths;
  std::istringstream lines(dropped);
  std::string line;
  while (std::getline(lines, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("file://", 0) == 0) {
      std::size_t pathStart = line.find('/', 7);  // after an optional host name
      if (pathStart == std::string::npos) continue;
      std::string host = line.substr(7, pathStart - 7);
      if (!host.empty() && host != "localhost") continue;
      std::string path = PercentDecoded(line.substr(pathStart));
      // A decoded "%00" would end the path early wherever it is used as a C string.
      if (path.find('\0') != std::string::npos) continue;
      paths.push_back(path);
    } else if (line[0] == '/') {
      // Not a URI, so a '%' here is part of the name.
      paths.push_back(line);
    }
  }
  return paths;
}
