// Key states and files dropped on windows.
#include <algorithm>
#include <cstring>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace wincore {

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  KeyRecord& key = State().keys[virtualKey];
  // Only the step from up to down counts as a press; repeated downs of a held key do not.
  if (down && !key.down) key.pressedSinceQuery = true;
  key.down = down;
}

bool TakesDrops(HWND window) {
  const WindowRecord* r = FindWindowRecord(window);
  // A disabled window, such as the owner of an open dialog, takes no drops.
  return r != nullptr && r->acceptsFiles && r->enabled;
}

bool DropFiles(HWND window, const std::vector<std::string>& dosPaths, POINT clientPoint) {
  if (!TakesDrops(window) || dosPaths.empty()) return false;
  HDROP drop = NewHandle();
  // The record must exist before the message is handled, since the handler finds the files by this
  // handle. It stays until DragFinish.
  State().drops[drop] = DropRecord{dosPaths, clientPoint};
  PostMessage(window, WM_DROPFILES, drop, 0);
  return true;
}

}  // namespace wincore

int GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  KeyRecord& key = State().keys[virtualKey];
  // A key tapped between two queries gives 0x0001. One still held gives 0x8001 at first and 0x8000
  // after that, because each query clears the press mark.
  int result = (key.down ? 0x8000 : 0) | (key.pressedSinceQuery ? 0x0001 : 0);
  key.pressedSinceQuery = false;
  return result;
}

void DragAcceptFiles(HWND window, BOOL accept) {
  if (WindowRecord* r = FindWindowRecord(window)) r->acceptsFiles = accept != FALSE;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  auto found = State().drops.find(drop);
  if (found == State().drops.end()) return 0;
  const auto& files = found->second.files;
  // All ones in 16 or 32 bits asks for the number of files.
  if (index == 0xFFFF || index == UINT(-1)) return UINT(files.size());
  if (index >= files.size()) return 0;
  const std::string& file = files[index];
  // Without a buffer the answer is the length needed, not counting the terminator.
  if (buffer == nullptr || size == 0) return UINT(file.size());
  // One byte is kept for the terminator: a 12-byte path in a buffer of 8 is cut to 7, and 7 is
  // returned.
  UINT length = std::min(UINT(file.size()), size - 1);
  std::memcpy(buffer, file.data(), length);
  buffer[length] = '\0';
  return length;
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  auto found = State().drops.find(drop);
  if (found == State().drops.end() || point == nullptr) return FALSE;
  *point = found->second.point;
  return TRUE;
}

void DragFinish(HDROP drop) {
  // From here on the queries answer 0 or FALSE for this handle; finishing twice does no harm.
  State().drops.erase(drop);
}
