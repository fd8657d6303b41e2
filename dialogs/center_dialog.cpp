#include "dialogs/center_dialog.h"

#include <cstdint>

#include "platform/win/user.h"

void CenterDialog(HWND dialog) {
  RECT rect;
  GetWindowRect(dialog, &rect);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;

  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);

  // 16-bit signed divisions that truncate toward zero: a dialog wider than the screen gets a
  // negative x.
  auto x = std::int16_t(std::int16_t(screenWidth - width) / 2);
  auto y = std::int16_t(std::int16_t(screenHeight - height) / 3);
  // A dialog larger than the screen would hide part of its buttons, which stand at its right
  // and bottom edges: it stands with that edge on the screen's instead (its title may then be
  // off the screen, the buttons never are).
  if (width > screenWidth) x = std::int16_t(screenWidth - width);
  if (height > screenHeight) y = std::int16_t(screenHeight - height);

  SetWindowPos(dialog, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}
