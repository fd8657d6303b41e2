/*
 * Prints a store dump as lines for people. PrintText writes a heading and the notes, then the
 * menus, items, startup lines and settings in that order, each by its own helper. Strings from the
 * store's records pass through FieldString, which keeps them within the field, and then
 * TextString, which quotes them and escapes what the locale cannot show. The result depends on
 * LC_CTYPE, so the caller must set the locale first to get the user's characters.
 */
#include <climits>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "platform/host/shown_text.h"
#include "platform/host/utf8_sequence.h"
#include "tools/kvdump_print.h"

namespace {

// The character as the locale spells it, when the locale has it and it is printable.
bool AppendInLocale(std::string& out, unsigned code) {
  if (!std::iswprint(wint_t(code))) return false;
  char spelt[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t length = std::wcrtomb(spelt, wchar_t(code), &state);
  // wcrtomb returns this when the character has no spelling in the locale's encoding; `spelt` then
  // holds nothing to append.
  if (length == std::size_t(-1)) return false;
  out.append(spelt, length);
  return true;
}

std::string CharacterEscape(unsigned code) {
  // Room for the longest form: \U, eight digits and the NUL make 11.
  char text[12];
  std::snprintf(text, sizeof text, code > 0xFFFF ? "\\U%08X" : "\\u%04X", code);
  return text;
}

std::string Hex2(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

void PrintMenus(const StoreDump& dump, std::ostream& out) {
  int inUse = 0;
  // The comparison adds 1 or 0, so a bInUse of 5 still counts as one menu.
  for (const auto& slot : dump.menus) inUse += slot.bInUse != 0;
  out << "Menus in use: " << inUse << "\n";
  for (int s = 0; s < MenuSlots; ++s) {
    const MENUREC& m = dump.menus[s];
    if (m.bInUse == 0) continue;
    out << "  slot " << s << ": " << TextString(FieldString(m.szName, MenuNameSize)) << "  bIndex "
        << int(m.bIndex) << "  bInUse " << int(m.bInUse) << "  hMenu " << m.hMenu << "  xLeft "
        << m.xLeft << "  xRight " << m.xRight << "\n";
  }
}

void PrintItems(const StoreDump& dump, std::ostream& out) {
  out << "Items: " << dump.items.size() << " read (nItems " << dump.settings.nItems << ")\n";
  for (std::size_t k = 0; k < dump.items.size(); ++k) {
    const ITEMREC& item = dump.items[k];
    out << "  item " << k << ": " << TextString(FieldString(item.szName, ItemNameSize))
        << "  bMenu " << int(item.bMenu) << "  bShow " << int(item.bShow) << " ("
        << ShowName(item.bShow) << ")  bSeq " << int(item.bSeq) << "  bInUse " << int(item.bInUse)
        << "  bSpare " << int(item.bSpare) << "\n"
        << "    szCommand " << TextString(FieldString(item.szCommand, CommandSize)) << "\n"
        << "    szWorkDir " << TextString(FieldString(item.szWorkDir, WorkDirSize)) << "\n";
  }
}

void PrintStartup(const StoreDump& dump, std::ostream& out) {
  const int lines = StartupLinesInUse(dump.settings);
  out << "Startup list: " << lines << (lines == 1 ? " line\n" : " lines\n");
  for (int k = 0; k < lines; ++k) {
    out << "  line " << k << ": "
        << TextString(FieldString(dump.settings.szStartup[k], StartupLineSize)) << "  wStartupShow "
        << dump.settings.wStartupShow[k] << "\n";
  }
}

void PrintSettings(const StoreDump& dump, std::ostream& out) {
  const SETTINGSREC& s = dump.settings;
  out << "Settings: fOnTop " << s.fOnTop << "  fAtBottom " << s.fAtBottom << "  fInfoBar "
      << s.fInfoBar << "  fSort " << s.fSort << "  fPercent " << s.fPercent << "  fBlue " << s.fBlue
      << "  nWarning " << s.nWarning << "\n";
  out << "Gauge slots:\n";
  for (int g = 0; g < GaugeSlots; ++g) {
    const GAUGESLOT& slot = s.Slots[g];
    out << "  slot " << g << ": nType " << slot.nType << " (" << GaugeTypeName(slot.nType)
        << ")  hwnd " << slot.hwnd << "  nLast " << slot.nLast << "\n";
  }
}

}  // namespace

std::string TextString(const std::string& bytes) {
  std::string out = "\"";
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    const unsigned char byte = static_cast<unsigned char>(c);
    unsigned code = 0;
    if (c == '"') {
      out += "\\\"";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else if (int length = byte >= 0x80 ? Utf8Sequence(bytes, at, code) : 0; length > 0) {
      if (!AppendInLocale(out, code)) out += CharacterEscape(code);
      // The loop adds the last step: for a two-byte character 1 here and 1 there.
      at += std::size_t(length - 1);
    } else {
      // Reached by controls and DEL, which are not offered to Utf8Sequence, and by bytes of no
      // sequence: a line feed prints as \x0A, so a name cannot break the listing's lines.
      out += "\\x" + Hex2(byte);
    }
  }
  return out + "\"";
}

void PrintText(const StoreDump& dump, std::ostream& out) {
  out << ShownText(dump.name) << ": " << dump.size << " bytes, " << dump.items.size()
      << " item records read\n";
  for (const auto& note : dump.notes) out << "Note: " << ShownText(note) << "\n";
  PrintMenus(dump, out);
  PrintItems(dump, out);
  PrintStartup(dump, out);
  PrintSettings(dump, out);
}
