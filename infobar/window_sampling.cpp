/*
 * Joins the general sampling functions to the current provider and to a sink that turns figures
 * into window messages.
 */
#include "infobar/window_sampling.h"

#include "infobar/gauge_types.h"
#include "infobar/linux_resources.h"
#include "infobar/sampling.h"
#include "platform/win/user.h"

namespace {

ResourceProvider* chosenProvider = nullptr;

}  // namespace

void WindowGaugeSink::Send(HWND gauge, UINT message, std::int32_t value) {
  // The value is in wParam for every message; only GM_SETNUMBER repeats it in lParam.
  SendMessage(gauge, message, WPARAM(value), message == GM_SETNUMBER ? LPARAM(value) : 0);
}

void UseResourceProvider(ResourceProvider* provider) {
  chosenProvider = provider;
}

ResourceProvider& InfoBarResources() {
  // One instance serves every call that falls back to it.
  static LinuxResources linuxResources;
  return chosenProvider != nullptr ? *chosenProvider : linuxResources;
}

void SampleResources() {
  WindowGaugeSink sink;
  SampleResources(InfoBarResources(), sink);
}

void SetMemPercentDivisor() {
  SetMemPercentDivisor(InfoBarResources());
}
