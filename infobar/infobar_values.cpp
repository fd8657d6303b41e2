/*
 * Defines the state that strip creation, layout, clock and sampling share.
 */
#include "infobar/infobar_values.h"

HWND hInfoBar = 0;
int InfoBarHeight = 0;
std::int16_t LastMinute = -1;
std::uint64_t MemPercentDivisor = 0;
bool GaugeShowsFigure[LastGaugeSlot + 1] = {};
