// Sampling and layout bound to the gauge windows: the figures come from the platform's provider
// (the Linux one unless another was put in its place) and go to the gauges as messages.
#pragma once

#include "infobar/gauge_sink.h"
#include "infobar/resource_provider.h"

// Sends the gauge messages to the gauge windows; the number travels whole in lParam.
class WindowGaugeSink : public GaugeSink {
 public:
  void Send(HWND gauge, UINT message, std::int32_t value) override;
};

// The provider the strip measures with; null puts the Linux one back.
void UseResourceProvider(ResourceProvider* provider);
ResourceProvider& InfoBarResources();

// Measures slots 2 to 7 and pushes every changed figure to its gauge.
void SampleResources();
// The memory-divisor step on the strip's provider.
void SetMemPercentDivisor();
