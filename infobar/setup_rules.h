// The Setup dialog's rules apart from its windows: the type list, the warning point, the unit
// text and what Cancel puts back.
#pragma once

#include <cstdint>

#include "infobar/infobar_values.h"
#include "platform/win/types.h"

// Entry i of the Type list stands for type code i - 1.
constexpr int GaugeTypeNameCount = 28;
extern const char* const GaugeTypeNames[GaugeTypeNameCount];

// The Type list entry that shows a type code, or -1 (no selection) for a code the list does
// not hold (a store may bring 27, 300 or -5).
int TypeListEntryOf(std::int16_t type);
// The type code a Type list selection stands for; no selection (or one outside the list)
// keeps the current code.
std::int16_t TypeOfListEntry(long selection, std::int16_t current);

// The warning point as typed: blanks and tabs skipped, one optional sign, then decimal digits
// up to the first other character; no digits give 0. The digits are taken modulo 65536 and the
// sign applied afterwards, so any number of digits gives the low 16 bits of the value.
std::int16_t ParseWarningPoint(const char* text);

// The unit beside the warning point when the dialog opens.
const char* WarningUnitText(WORD fPercent);

// What the open dialog changes live in Settings (the six gauge types, colour and format), taken
// when it opens and put back by Cancel; nothing else is touched, so Cancel never depends on
// reading the store again.
struct SetupSnapshot {
  std::int16_t nType[GaugeCount] = {};
  WORD fBlue = 0;
  WORD fPercent = 0;

  void Take();
  void Restore() const;
};
