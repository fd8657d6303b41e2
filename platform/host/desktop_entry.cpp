// Only the keys of the main group that starting a program needs are read; localised variants
// (Name[de]) and the groups of additional actions are passed over.
#include "platform/host/desktop_entry.h"

#include <string_view>

#include "platform/host/bounded_read.h"

namespace host {
namespace {

constexpr std::string_view MainGroup = "[Desktop Entry]";
// Launcher files are small; anything larger is not one, and is not read whole into memory.
constexpr std::size_t MostBytes = 1 << 20;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The escapes every string value may hold: \s \n \t \r \\. Any other backslash stays as it is,
// so that the quoting of an Exec line (\" \$ \`) survives to be undone there.
std::string StringValue(std::string_view raw) {
  std::string value;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      value += raw[i];
      continue;
    }
    switch (raw[i + 1]) {
      case 's':
        value += ' ';
        break;
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'r':
        value += '\r';
        break;
      case '\\':
        value += '\\';
        break;
      default:
        value += '\\';
        value += raw[i + 1];
        break;
    }
    ++i;
  }
  return value;
}

struct Keys {
  bool inMain = false;
  bool sawMain = false;
  bool sawName = false, sawExec = false, sawType = false, sawPath = false, sawTerminal = false;
  std::string type;
};

// The first occurrence of a key counts; a file that repeats one is not well formed, and the
// first is what the user most likely looked at.
void TakeLine(std::string_view line, Keys& keys, DesktopEntry& entry) {
  line = Trimmed(line);
  if (line.empty() || line.front() == '#') return;
  if (line.front() == '[') {
    keys.inMain = line == MainGroup;
    if (keys.inMain) keys.sawMain = true;
    return;
  }
  if (!keys.inMain) return;
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = Trimmed(line.substr(0, equals));
  std::string value = StringValue(Trimmed(line.substr(equals + 1)));
  auto take = [&](bool& seen, std::string& target) {
    if (seen) return;
    seen = true;
    target = value;
  };
  if (key == "Name") {
    take(keys.sawName, entry.name);
  } else if (key == "Exec") {
    take(keys.sawExec, entry.exec);
  } else if (key == "Type") {
    take(keys.sawType, keys.type);
  } else if (key == "Path") {
    take(keys.sawPath, entry.path);
  } else if (key == "Terminal" && !keys.sawTerminal) {
    keys.sawTerminal = true;
    entry.terminal = value == "true";
  }
}

// Within quotes these four are written with a backslash before them.
bool IsQuotedEscape(char c) {
  return c == '"' || c == '`' || c == '$' || c == '\\';
}

// Removes a field code at exec[i] ('%'), appending what it stands for; false for a lone '%'.
bool TakeFieldCode(const std::string& exec, std::size_t& i, std::string& word) {
  if (i + 1 >= exec.size()) return false;
  char code = exec[i + 1];
  if (code == '%') {
    word += '%';
  } else if (std::string_view("fFuUickdDnNvm").find(code) == std::string_view::npos) {
    return false;
  }
  ++i;
  return true;
}

}  // namespace

bool ReadDesktopEntry(const std::string& hostPath, DesktopEntry& entry) {
  entry = DesktopEntry{};
  std::string text;
  if (ReadRegularFile(hostPath, MostBytes, text) != FileRead::Read) return false;

  Keys keys;
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    TakeLine(rest.substr(0, end), keys, entry);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (!keys.sawMain || keys.type != "Application" || DesktopExecWords(entry.exec).empty()) {
    entry = DesktopEntry{};
    return false;
  }
  return true;
}

// Blanks separate words; a double-quoted stretch is part of a word, and within it a backslash
// before " ` $ or \ stands for that character. A word made of field codes alone vanishes with them,
// whereas "" is an empty word.
std::vector<std::string> DesktopExecWords(const std::string& exec) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size() && IsQuotedEscape(exec[i + 1])) {
        word += exec[++i];
      } else if (c != '%' || !TakeFieldCode(exec, i, word)) {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      inWord = true;
    } else if (IsBlank(c) || c == '\n') {
      if (inWord || !word.empty()) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '%' && TakeFieldCode(exec, i, word)) {
      if (exec[i] == '%') inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord || !word.empty()) words.push_back(word);
  return words;
}

}  // namespace host
