/*
 * Writes the text form of a StoreDump. PrintText gives a summary line and the notes, then calls
 * one helper each for menus, items, startup list and settings with gauges. Strings from the file's
 * fields pass through FieldString, which bounds them, and then TextString, which escapes them, so
 * stray control bytes in those fields can't disturb the terminal or break a line.
 */
#include <cstdio>

#include "tools/kvdump_print.h"

namespace {

// Two uppercase digits with a leading zero: 10 becomes "0A".
std::string Hex2(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

void PrintMenus(const StoreDump& dump, std::ostream& out) {
  int inUse = 0;
  // The comparison adds 1 for any nonzero flag, so a slot holding 255 still counts once, in line
  // with the skip test below.
  for (const auto& slot : dump.menus) inUse += slot.bInUse != 0;
  out << "Menus in use: " << inUse << "\n";
  for (int s = 0; s < MenuSlots; ++s) {
    const MENUREC& m = dump.menus[s];
    if (m.bInUse == 0) continue;
    // The int casts make these fields print as numbers even if their type is a character type,
    // which the stream would write as a raw character.
    out << "  slot " << s << ": " << TextString(FieldString(m.szName, MenuNameSize)) << "  bIndex "
        << int(m.bIndex) << "  bInUse " << int(m.bInUse) << "  hMenu " << m.hMenu << "  xLeft "
        << m.xLeft << "  xRight " << m.xRight << "\n";
  }
}

void PrintItems(const StoreDump& dump, std::ostream& out) {
  // The two numbers differ when the stored count is negative, too large or more than the file
  // holds.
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
  // The count ends at the first empty line, so text stored behind a gap is not listed.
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
  // Gauge slots are all printed, including those whose type is "none", so slot numbers match
  // positions in the record.
  for (int g = 0; g < GaugeSlots; ++g) {
    const GAUGESLOT& slot = s.Slots[g];
    out << "  slot " << g << ": nType " << slot.nType << " (" << GaugeTypeName(slot.nType)
        << ")  hwnd " << slot.hwnd << "  nLast " << slot.nLast << "\n";
  }
}

}  // namespace

std::string TextString(const std::string& bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    // Plain char may be signed, and a byte such as 0xE9 would then be negative; the unsigned copy
    // keeps the range test and the hex digits right.
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"') {
      out += "\\\"";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      // A tab comes out as \x09. Since a backslash is not escaped, a literal \x09 in the file
      // looks the same, so this form can't be reliably turned back into bytes.
      out += "\\x" + Hex2(byte);
    }
  }
  return out + "\"";
}

void PrintText(const StoreDump& dump, std::ostream& out) {
  out << dump.name << ": " << dump.size << " bytes, " << dump.items.size()
      << " item records read\n";
  // Notes come before the tables, so a reader knows of cut strings or missing records before
  // seeing the values.
  for (const auto& note : dump.notes) out << "Note: " << note << "\n";
  PrintMenus(dump, out);
  PrintItems(dump, out);
  PrintStartup(dump, out);
  PrintSettings(dump, out);
}
