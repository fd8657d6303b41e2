// Any bytes as KELVANTO.INI in the current directory: every string read comes back shorter than
// its buffer and NUL-terminated, with small and large buffers alike.
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/host/drive_map.h"
#include "platform/win/kernel.h"

namespace {

constexpr const char* File = "KELVANTO.INI";
constexpr int Sizes[] = {1, 2, 8, 49, 79, 4096};

// The first "[section]" of the input and the first "key=" behind it, so that the fuzzer can
// steer the look-ups toward what it wrote.
void NamesFromInput(std::string_view text, std::string& section, std::string& key) {
  std::size_t open = text.find('[');
  if (open == std::string_view::npos) return;
  std::size_t close = text.find(']', open);
  if (close == std::string_view::npos || close - open > 64) return;
  section.assign(text.substr(open + 1, close - open - 1));
  std::size_t lineEnd = text.find('\n', close);
  if (lineEnd == std::string_view::npos) return;
  std::size_t equals = text.find('=', lineEnd);
  if (equals == std::string_view::npos || equals - lineEnd > 64) return;
  key.assign(text.substr(lineEnd + 1, equals - lineEnd - 1));
}

void ReadString(const std::string& section, const std::string& key, const char* fallback) {
  for (int size : Sizes) {
    std::vector<char> buffer(std::size_t(size), '\x7f');  // exact size: overruns are caught
    int length =
        GetPrivateProfileString(section.c_str(), key.c_str(), fallback, buffer.data(), size, File);
    FUZZ_CHECK(length >= 0 && length < size);
    FUZZ_CHECK(buffer[std::size_t(length)] == '\0');
    FUZZ_CHECK(std::strlen(buffer.data()) == std::size_t(length));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inDir = [] {
    bool changed = ::chdir(FuzzDir().c_str()) == 0;
    host::ResetDrives();
    return changed;
  }();
  FUZZ_CHECK(inDir);
  WriteFuzzFile(File, data, size);

  std::string section, key;
  NamesFromInput(std::string_view(reinterpret_cast<const char*>(data), size), section, key);
  const std::pair<std::string, std::string> lookUps[] = {
      {"Startup", "STotal"}, {"Startup", "SCmnd 1"}, {"Menues", "Total"},
      {"Menues", "Menu 1"},  {section, key},         {"", ""},
  };
  for (const auto& [s, k] : lookUps) {
    ReadString(s, k, "");
    ReadString(s, k, "a default longer than the small buffers");
    GetPrivateProfileInt(s.c_str(), k.c_str(), -1, File);
  }
  // A menu title names that menu's own section.
  char title[49];
  GetPrivateProfileString("Menues", "Menu 1", "", title, sizeof title, File);
  ReadString(title, "Entry 1", "");
  ReadString(title, "Run 1", "");
  GetPrivateProfileInt(title, "ETotal", 0, File);
  return 0;
}
