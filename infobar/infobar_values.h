// Values of the InfoBar that live as long as the strip and the numbers it works with.
#pragma once

#include <cstdint>

#include "platform/win/types.h"
#include "resources/resource_ids.h"

// Timer of the strip: one tick a second.
constexpr UINT IDT_INFOBAR = 5612;
constexpr UINT InfoBarTickMilliseconds = 1000;

// The InfoBar's slots in the settings: 0 the time, 1 the date, 2 to 7 the gauges.
constexpr int TimeSlot = 0;
constexpr int DateSlot = 1;
constexpr int FirstGaugeSlot = 2;
constexpr int LastGaugeSlot = 7;
constexpr int GaugeCount = LastGaugeSlot - FirstGaugeSlot + 1;
// Control ids of the strip's template: slot i is control FirstSlotControl + i.
constexpr int FirstSlotControl = infobar_ids::IdTime;

// The InfoBar strip; 0 before it is created.
extern HWND hInfoBar;
extern int InfoBarHeight;

// The minute last written to the clock; -1 until the first write.
extern std::int16_t LastMinute;
// One hundredth of the memory total in bytes, set when the strip is made. 64 bits wide, as
// hosts have far more than 4 GB.
extern std::uint64_t MemPercentDivisor;
// Whether the gauge of a slot shows a figure; false from the layout until its first figure,
// and while its figure cannot be had.
extern bool GaugeShowsFigure[LastGaugeSlot + 1];
