// What the test dialogs' procedures record: the WM_COMMAND notifications in order, and a hook
// run on WM_INITDIALOG. Each test clears them in its SetUp.
#pragma once

#include <functional>
#include <vector>

#include "platform/win/dialogs.h"

struct Notification {
  int id;
  WORD code;
  bool operator==(const Notification&) const = default;
};

inline std::vector<Notification> notifications;
inline std::function<void(HWND)> onInit;

inline void ClearRecordedCommands() {
  notifications.clear();
  onInit = nullptr;
}

// Records a WM_COMMAND: the control's id and its notification code.
inline void RecordCommand(WPARAM wParam, LPARAM lParam) {
  notifications.push_back({int(wParam), HIWORD(DWORD(lParam))});
}
