// Reading desktop files from disk: a directory full of them may hold anything a user or a
// package put there, so nothing is opened that could block, and nothing large is read.
#include <cstdlib>
#include <string>

#include "platform/host/bounded_read.h"
#include "platform/host/desktop_entry.h"

namespace host {
namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool IsUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = p[i];
    std::size_t length = c < 0x80                 ? 1
                         : c >= 0xC2 && c <= 0xDF ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || i + length > n) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (!IsContinuation(p[i + k])) return false;
    }
    if (c == 0xE0 && p[i + 1] < 0xA0) return false;   // overlong
    if (c == 0xED && p[i + 1] >= 0xA0) return false;  // surrogate
    if (c == 0xF0 && p[i + 1] < 0x90) return false;   // overlong
    if (c == 0xF4 && p[i + 1] >= 0x90) return false;  // above U+10FFFF
    i += length;
  }
  return true;
}

// Opened without blocking, so that a FIFO or a device put in the way never stops the caller;
// only a regular file is read, at most the bound.
DesktopFileRead ReadBoundedFile(const std::string& hostPath, std::string& text) {
  switch (ReadRegularFile(hostPath, std::size_t(MostDesktopFileBytes), text)) {
    case FileRead::Read:
      return DesktopFileRead::Read;
    case FileRead::NotAFile:
      return DesktopFileRead::NotRegular;
    case FileRead::TooLarge:
      return DesktopFileRead::TooLarge;
    case FileRead::Missing:
      break;
  }
  return DesktopFileRead::Unreadable;
}

}  // namespace

std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

DesktopFileRead ReadDesktopFile(const std::string& hostPath, DesktopEntry& entry) {
  entry = DesktopEntry{};
  std::string text;
  DesktopFileRead read = ReadBoundedFile(hostPath, text);
  if (read != DesktopFileRead::Read) return read;
  if (!ParseDesktopEntry(text, MessagesLocale(), entry)) return DesktopFileRead::NoMainGroup;
  return IsUtf8(text) ? DesktopFileRead::Read : DesktopFileRead::NotUtf8;
}

bool ReadDesktopEntry(const std::string& hostPath, DesktopEntry& entry) {
  DesktopFileRead read = ReadDesktopFile(hostPath, entry);
  bool taken = read == DesktopFileRead::Read || read == DesktopFileRead::NotUtf8;
  if (!taken || entry.type != "Application" || DesktopExecWords(entry.exec).empty()) {
    entry = DesktopEntry{};
    return false;
  }
  return true;
}

}  // namespace host
