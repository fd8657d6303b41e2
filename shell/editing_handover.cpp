#include "shell/editing_handover.h"

#include "platform/win/user.h"

void RunEditingCommand(UINT) {}
void ChooseItemWithKey(int, int) {}
// The drop's record is released even while nothing takes the files.
void AcceptDroppedFile(WPARAM drop) {
  DragFinish(HDROP(drop));
}
void OpenAboutBox(HWND) {}
