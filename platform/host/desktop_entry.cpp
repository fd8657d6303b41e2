// Only the keys of the main group are read; the groups of additional actions are passed over.
#include "platform/host/desktop_entry.h"

#include <string_view>
#include <vector>

namespace host {
namespace {

constexpr std::string_view MainGroup = "[Desktop Entry]";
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

// Which keys were seen already: the first occurrence of a key counts. A file that repeats one
// is not well formed, and the first is what the user most likely looked at.
struct Keys {
  bool inMain = false;
  bool sawMain = false;
  std::vector<std::string_view> seen;
  int nameRank = 0;  // how well localizedName matches the locale; 0 for none yet
  bool Take(std::string_view key) {
    for (std::string_view k : seen) {
      if (k == key) return false;
    }
    seen.push_back(key);
    return true;
  }
};

// The Name[xx] variants for a locale lang_COUNTRY.ENCODING@MODIFIER, best first.
std::vector<std::string> LocaleVariants(const std::string& locale) {
  std::string_view rest(locale);
  std::string_view modifier;
  if (std::size_t at = rest.find('@'); at != std::string_view::npos) {
    modifier = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  if (std::size_t dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
  std::string_view lang = rest, country;
  if (std::size_t bar = rest.find('_'); bar != std::string_view::npos) {
    lang = rest.substr(0, bar);
    country = rest.substr(bar + 1);
  }
  std::vector<std::string> variants;
  if (lang.empty() || lang == "C" || lang == "POSIX") return variants;
  std::string l(lang), c(country), m(modifier);
  if (!c.empty() && !m.empty()) variants.push_back(l + "_" + c + "@" + m);
  if (!c.empty()) variants.push_back(l + "_" + c);
  if (!m.empty()) variants.push_back(l + "@" + m);
  variants.push_back(l);
  return variants;
}

// The elements of a list value, separated by semicolons; "\;" is a semicolon within an element,
// and a semicolon at the end closes the last element rather than opening an empty one.
std::vector<std::string> ListValue(std::string_view raw) {
  std::vector<std::string> items;
  std::string item;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      if (raw[i + 1] != ';') item += raw[i];
      item += raw[++i];
    } else if (raw[i] == ';') {
      items.push_back(StringValue(item));
      item.clear();
    } else {
      item += raw[i];
    }
  }
  if (!item.empty()) items.push_back(StringValue(item));
  return items;
}

struct Parse {
  Keys keys;
  std::vector<std::string> variants;
};

// Name[xx]: taken when xx is a better match for the locale than what was taken before.
void TakeLocalizedName(std::string_view key, std::string_view raw, Parse& parse,
                       DesktopEntry& entry) {
  if (key.size() < 7 || key.substr(0, 5) != "Name[" || key.back() != ']') return;
  std::string_view variant = key.substr(5, key.size() - 6);
  entry.translatedNames.push_back(StringValue(raw));
  int rank = int(parse.variants.size());
  for (const std::string& wanted : parse.variants) {
    if (variant == wanted) break;
    --rank;
  }
  if (rank <= parse.keys.nameRank) return;
  parse.keys.nameRank = rank;
  entry.localizedName = StringValue(raw);
}

void TakeLine(std::string_view line, Parse& parse, DesktopEntry& entry) {
  Keys& keys = parse.keys;
  line = Trimmed(line);
  if (line.empty() || line.front() == '#') return;
  if (line.front() == '[') {
    keys.inMain = line == MainGroup && !keys.sawMain;
    if (keys.inMain) keys.sawMain = true;
    return;
  }
  if (!keys.inMain) return;
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = Trimmed(line.substr(0, equals));
  std::string_view raw = Trimmed(line.substr(equals + 1));
  if (key.find('[') != std::string_view::npos) {
    TakeLocalizedName(key, raw, parse, entry);
    return;
  }
  struct Text {
    std::string_view key;
    std::string DesktopEntry::*field;
  };
  static constexpr Text Texts[] = {
      {"Type", &DesktopEntry::type}, {"Name", &DesktopEntry::name},
      {"Exec", &DesktopEntry::exec}, {"TryExec", &DesktopEntry::tryExec},
      {"Path", &DesktopEntry::path}, {"URL", &DesktopEntry::url},
      {"Icon", &DesktopEntry::icon},
  };
  struct List {
    std::string_view key;
    std::vector<std::string> DesktopEntry::*field;
  };
  static constexpr List Lists[] = {
      {"Categories", &DesktopEntry::categories},
      {"OnlyShowIn", &DesktopEntry::onlyShowIn},
      {"NotShowIn", &DesktopEntry::notShowIn},
  };
  struct Flag {
    std::string_view key;
    bool DesktopEntry::*field;
  };
  static constexpr Flag Flags[] = {
      {"Terminal", &DesktopEntry::terminal},
      {"Hidden", &DesktopEntry::hidden},
      {"NoDisplay", &DesktopEntry::noDisplay},
  };
  for (const Text& t : Texts) {
    if (key == t.key && keys.Take(t.key)) entry.*t.field = StringValue(raw);
  }
  for (const List& l : Lists) {
    if (key == l.key && keys.Take(l.key)) entry.*l.field = ListValue(raw);
  }
  for (const Flag& f : Flags) {
    if (key == f.key && keys.Take(f.key)) entry.*f.field = raw == "true";
  }
}

// Within quotes these four are written with a backslash before them.
bool IsQuotedEscape(char c) {
  return c == '"' || c == '`' || c == '$' || c == '\\';
}

// Removes a field code at exec[i] ('%'), appending what it stands for within a word; false for
// a lone '%'. %i, which stands for two words, is handled by the caller.
bool TakeFieldCode(const std::string& exec, std::size_t& i, const ExecFields& fields,
                   std::string& word) {
  if (i + 1 >= exec.size()) return false;
  char code = exec[i + 1];
  if (code == '%') {
    word += '%';
  } else if (code == 'c') {
    word += fields.name;
  } else if (code == 'k') {
    word += fields.file;
  } else if (std::string_view("fFuUidDnNvm").find(code) == std::string_view::npos) {
    return false;
  }
  ++i;
  return true;
}

bool IsIconCode(const std::string& exec, std::size_t i) {
  return i + 1 < exec.size() && exec[i] == '%' && exec[i + 1] == 'i';
}

}  // namespace

bool ParseDesktopEntry(std::string_view text, const std::string& locale, DesktopEntry& entry) {
  entry = DesktopEntry{};
  Parse parse;
  parse.variants = LocaleVariants(locale);
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    TakeLine(text.substr(0, end), parse, entry);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  if (parse.keys.nameRank == 0) entry.localizedName = entry.name;
  if (!parse.keys.sawMain) entry = DesktopEntry{};
  return parse.keys.sawMain;
}

// Blanks separate words; a double-quoted stretch is part of a word, and within it a backslash
// before " ` $ or \\ stands for that character, and field codes are left as written but for %%.
// A word made of field codes alone vanishes with them when they stand for nothing, whereas "" is
// an empty word.
std::vector<std::string> DesktopExecWords(const std::string& exec, const ExecFields& fields) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  auto endWord = [&] {
    if (inWord || !word.empty()) words.push_back(word);
    word.clear();
    inWord = false;
  };
  for (std::size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size() && IsQuotedEscape(exec[i + 1])) {
        word += exec[++i];
      } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
        word += exec[++i];
      } else {
        // No field code is expanded inside quotes, where the entry's rules forbid them: a quoted
        // argument is often a shell's script (sh -c "echo %k"), and a file's name put into it
        // would run as code.
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      inWord = true;
    } else if (IsBlank(c) || c == '\n') {
      endWord();
    } else if (IsIconCode(exec, i)) {
      // The icon is handed over as two words of their own.
      ++i;
      if (!fields.icon.empty()) {
        endWord();
        words.push_back("--icon");
        words.push_back(fields.icon);
      }
    } else if (c == '%' && TakeFieldCode(exec, i, fields, word)) {
      if (exec[i] == '%' || !word.empty()) inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  endWord();
  return words;
}

std::vector<std::string> DesktopExecWords(const std::string& exec) {
  return DesktopExecWords(exec, ExecFields{});
}

}  // namespace host
