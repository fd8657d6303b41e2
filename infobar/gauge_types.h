// Gauge type codes as the slots keep them, and the gauge messages.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

constexpr std::int16_t GT_NONE = -1;
constexpr std::int16_t GT_GDI = 0;
constexpr std::int16_t GT_USER = 1;
constexpr std::int16_t GT_MEMORY = 2;
constexpr std::int16_t GT_DRIVE_C = 3;
constexpr std::int16_t GT_DRIVE_Z = 26;

// Private messages of a gauge; each stores its value into the gauge's word at
// (message - GM_SETMAX) and repaints the gauge at once.
constexpr UINT GM_SETMAX = 1324;
constexpr UINT GM_SETFILL = 1326;
constexpr UINT GM_SETNUMBER = 1328;
// Whether the gauge has a figure to show (wParam 1) or none (0): a gauge without one draws its
// frame, its label and an empty fill. Its word lies after the number's two.
constexpr UINT GM_SETKNOWN = 1332;
