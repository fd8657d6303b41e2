/*
 * Converts between stored gauge type codes and list positions, which differ by one, and parses the
 * warning point with 16-bit wraparound. The snapshot carries the gauge types, colour and format
 * between itself and the global Settings. Take must run before Restore, or the members' initial
 * zeros overwrite the live values.
 */
#include "infobar/setup_rules.h"

#include "infobar/gauge_types.h"
#include "store/tables.h"

const char* const GaugeTypeNames[GaugeTypeNameCount] = {
    "None",    "Free GDI", "Free User", "Free Memory", "Free C:", "Free D:", "Free E:",
    "Free F:", "Free G:",  "Free H:",   "Free I:",     "Free J:", "Free K:", "Free L:",
    "Free M:", "Free N:",  "Free O:",   "Free P:",     "Free Q:", "Free R:", "Free S:",
    "Free T:", "Free U:",  "Free V:",   "Free W:",     "Free X:", "Free Y:", "Free Z:"};

int TypeListEntryOf(std::int16_t type) {
  if (type < GT_NONE || type > GT_DRIVE_Z) return -1;
  return type + 1;
}

std::int16_t TypeOfListEntry(long selection, std::int16_t current) {
  if (selection < 0 || selection >= GaugeTypeNameCount) return current;
  return static_cast<std::int16_t>(selection - 1);
}

std::int16_t ParseWarningPoint(const char* text) {
  const char* at = text;
  while (*at == ' ' || *at == '\t') ++at;
  bool negative = false;
  if (*at == '+' || *at == '-') {
    negative = *at == '-';
    ++at;
  }
  std::uint32_t value = 0;  // below 65536 after every digit
  // Masking after each digit keeps the next step within 32 bits, at most 65535 * 10 + 9. "70000"
  // ends as 4464.
  for (; *at >= '0' && *at <= '9'; ++at) value = (value * 10 + std::uint32_t(*at - '0')) & 0xFFFF;
  // "-5" becomes 65531 here, which the cast turns into -5; the mask brings "-0" back from 65536 to
  // 0.
  if (negative) value = (0x10000 - value) & 0xFFFF;
  return static_cast<std::int16_t>(static_cast<WORD>(value));
}

const char* WarningUnitText(WORD fPercent) {
  return fPercent != 0 ? "%" : "Mb";
}

void SetupSnapshot::Take() {
  for (int k = 0; k < GaugeCount; ++k) nType[k] = Settings.Slots[FirstGaugeSlot + k].nType;
  fBlue = Settings.fBlue;
  fPercent = Settings.fPercent;
}

void SetupSnapshot::Restore() const {
  for (int k = 0; k < GaugeCount; ++k) Settings.Slots[FirstGaugeSlot + k].nType = nType[k];
  Settings.fBlue = fBlue;
  Settings.fPercent = fPercent;
}
