// Where the sampler and the layout send the gauge messages: the window-bound code sends them to
// the gauge windows, tests record them.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

class GaugeSink {
 public:
  virtual ~GaugeSink() = default;
  // GM_SETMAX, GM_SETFILL or GM_SETNUMBER with its value to a gauge window. Max and fill are
  // 16-bit words; a number carries 32 bits, so that large free figures print whole.
  virtual void Send(HWND gauge, UINT message, std::int32_t value) = 0;
};
