#include "platform/desktop/display_key.h"

namespace {

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

// The names that reach this machine's own server through its local socket.
bool IsLocalHost(const std::string& host) {
  return host.empty() || host == "unix" || host == "localhost";
}

}  // namespace

std::string DisplayLockKey(const std::string& displayName) {
  std::size_t colon = displayName.rfind(':');
  std::string host = colon == std::string::npos ? "" : displayName.substr(0, colon);
  std::string rest = colon == std::string::npos ? displayName : displayName.substr(colon + 1);
  // A DECnet name carries a second colon; a protocol may stand before a slash.
  if (!host.empty() && host.back() == ':') host.pop_back();
  std::size_t slash = host.rfind('/');
  if (slash != std::string::npos) host = host.substr(slash + 1);
  std::string number = rest.substr(0, rest.find('.'));
  // The server reads the number as a number: ":0334" is display 334.
  std::size_t zeros = number.find_first_not_of('0');
  if (zeros == std::string::npos) zeros = number.empty() ? 0 : number.size() - 1;
  number.erase(0, zeros);
  std::string key;
  if (!IsLocalHost(host)) key.append(host).append(1, '_');
  if (number.empty()) {
    key.append(1, '0');
  } else {
    key.append(number);
  }
  for (char& c : key) {
    if (!IsPlain(c) || c == '.') c = '_';
  }
  return key;
}
