/*
 * Writes a store dump as one JSON object, or a short one with the error when the file could not be
 * read. PrintJson asks a JsonObject for each key and writes the value, often through a helper,
 * straight to the stream, so the order of the calls is the order of the output. JsonObject and
 * JsonList place commas and line breaks themselves, and text taken from the file goes through
 * JsonString, which keeps it plain ASCII.
 */
#include <cstdio>

#include "platform/host/utf8_sequence.h"
#include "tools/kvdump_print.h"

namespace {

// Members of one object, written with the commas between them.
class JsonObject {
 public:
  JsonObject(std::ostream& out, const std::string& indent) : out_(out), indent_(indent) {
    out_ << "{";
  }
  // Writes the comma owed to the member before and then the name, and hands back the stream. The
  // caller must write exactly one value to it before the next Key or End.
  std::ostream& Key(const char* key) {
    out_ << (first_ ? "\n" : ",\n") << indent_ << "  " << JsonString(key) << ": ";
    first_ = false;
    return out_;
  }
  void End() { out_ << (first_ ? "}" : "\n" + indent_ + "}"); }

 private:
  std::ostream& out_;
  std::string indent_;
  bool first_ = true;
};

// Writes a list whose elements `each(k)` writes, one per line.
template <typename Each>
void JsonList(std::ostream& out, const std::string& indent, int count, Each each) {
  // Elements sit four spaces beyond `indent` and the closing bracket two, which fits a list that
  // is itself a member of an object at `indent`. A count of 0 gives [].
  out << "[";
  for (int k = 0; k < count; ++k) {
    out << (k == 0 ? "\n" : ",\n") << indent << "    ";
    each(k);
  }
  out << (count == 0 ? "]" : "\n" + indent + "  ]");
}

void MenusJson(const StoreDump& dump, std::ostream& out) {
  // Free slots are left out, so the used ones are gathered first for JsonList to know its length;
  // "slot" keeps the place in the store, not in the list.
  std::vector<int> used;
  for (int s = 0; s < MenuSlots; ++s) {
    if (dump.menus[s].bInUse != 0) used.push_back(s);
  }
  JsonList(out, "", int(used.size()), [&](int k) {
    const int s = used[std::size_t(k)];
    const MENUREC& m = dump.menus[s];
    out << "{\"slot\": " << s << ", \"szName\": " << JsonString(FieldString(m.szName, MenuNameSize))
        << ", \"bIndex\": " << int(m.bIndex) << ", \"bInUse\": " << int(m.bInUse)
        << ", \"hMenu\": " << m.hMenu << ", \"xLeft\": " << m.xLeft << ", \"xRight\": " << m.xRight
        << "}";
  });
}

void ItemsJson(const StoreDump& dump, std::ostream& out) {
  JsonList(out, "", int(dump.items.size()), [&](int k) {
    const ITEMREC& item = dump.items[std::size_t(k)];
    out << "{\"index\": " << k
        << ", \"szName\": " << JsonString(FieldString(item.szName, ItemNameSize))
        << ", \"szCommand\": " << JsonString(FieldString(item.szCommand, CommandSize))
        << ", \"szWorkDir\": " << JsonString(FieldString(item.szWorkDir, WorkDirSize))
        << ", \"bShow\": " << int(item.bShow) << ", \"bMenu\": " << int(item.bMenu)
        << ", \"bSeq\": " << int(item.bSeq) << ", \"bInUse\": " << int(item.bInUse)
        << ", \"bSpare\": " << int(item.bSpare) << "}";
  });
}

void StartupJson(const StoreDump& dump, std::ostream& out) {
  JsonList(out, "", StartupLinesInUse(dump.settings), [&](int k) {
    out << "{\"line\": " << k << ", \"szStartup\": "
        << JsonString(FieldString(dump.settings.szStartup[k], StartupLineSize))
        << ", \"wStartupShow\": " << dump.settings.wStartupShow[k] << "}";
  });
}

void SettingsJson(const SETTINGSREC& s, std::ostream& out) {
  JsonObject object(out, "  ");
  object.Key("fOnTop") << s.fOnTop;
  object.Key("fAtBottom") << s.fAtBottom;
  object.Key("fInfoBar") << s.fInfoBar;
  object.Key("fSort") << s.fSort;
  object.Key("nItems") << s.nItems;
  object.Key("nWarning") << s.nWarning;
  object.Key("fPercent") << s.fPercent;
  object.Key("fBlue") << s.fBlue;
  object.End();
}

void GaugesJson(const SETTINGSREC& s, std::ostream& out) {
  JsonList(out, "", GaugeSlots, [&](int g) {
    const GAUGESLOT& slot = s.Slots[g];
    out << "{\"slot\": " << g << ", \"nType\": " << slot.nType
        << ", \"type\": " << JsonString(GaugeTypeName(slot.nType)) << ", \"hwnd\": " << slot.hwnd
        << ", \"nLast\": " << slot.nLast << "}";
  });
}

}  // namespace

namespace {

void AppendEscape(std::string& out, unsigned code) {
  char escape[12];
  std::snprintf(escape, sizeof escape, "\\u%04X", code);
  out += escape;
}

}  // namespace

std::string JsonString(const std::string& bytes) {
  std::string out = "\"";
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    const unsigned char byte = static_cast<unsigned char>(c);
    unsigned code = 0;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendEscape(out, byte);
    } else if (byte < 0x80) {
      out += c;
    } else if (int length = Utf8Sequence(bytes, at, code); length > 0) {
      if (code >= 0x10000) {
        AppendEscape(out, 0xD800 + ((code - 0x10000) >> 10));
        AppendEscape(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        AppendEscape(out, code);
      }
      // The loop's own step takes the last byte: a three-byte sequence adds 2 here and 1 there.
      at += std::size_t(length - 1);
    } else {
      AppendEscape(out, byte);
    }
  }
  return out + "\"";
}

void PrintJson(const StoreDump& dump, std::ostream& out) {
  JsonObject object(out, "");
  object.Key("file") << JsonString(dump.path);
  object.Key("size") << dump.size;
  object.Key("recordsInFile") << dump.recordsInFile;
  object.Key("recordsRead") << dump.items.size();
  object.Key("notes");
  JsonList(out, "", int(dump.notes.size()),
           [&](int k) { out << JsonString(dump.notes[std::size_t(k)]); });
  // The argument is evaluated before the call, so Key has written the name by the time the list
  // starts.
  MenusJson(dump, object.Key("menus"));
  ItemsJson(dump, object.Key("items"));
  StartupJson(dump, object.Key("startup"));
  SettingsJson(dump.settings, object.Key("settings"));
  GaugesJson(dump.settings, object.Key("gauges"));
  object.End();
  out << "\n";
}

void PrintJsonError(const StoreDump& dump, std::ostream& out) {
  JsonObject object(out, "");
  object.Key("file") << JsonString(dump.path);
  object.Key("error") << JsonString(dump.error);
  object.End();
  out << "\n";
}
