// State shared by the core's files; only the core includes this.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

#include "platform/window/core.h"

namespace wincore {

struct ClassRecord {
  WNDCLASS info{};
  std::string name;
  std::string menuName;
};

struct TimerRecord {
  HWND window = 0;
  UINT id = 0;
  UINT interval = 0;
  std::chrono::steady_clock::time_point due;
};

struct DropRecord {
  std::vector<std::string> files;
  POINT point{};
};

struct DcRecord {
  HWND window = 0;
  HGDIOBJ font = 0;
};

struct KeyRecord {
  bool down = false;
  bool pressedSinceQuery = false;
};

struct CoreState {
  Backend* backend = nullptr;
  std::map<std::string, ClassRecord> classes;  // by upper-cased name
  std::map<HWND, WindowRecord> windows;
  std::map<HMENU, MenuRecord> menus;
  std::map<HDROP, DropRecord> drops;
  std::map<HDC, DcRecord> dcs;
  std::deque<MSG> queue;
  std::vector<TimerRecord> timers;
  bool quitPending = false;
  int quitCode = 0;
  KeyRecord keys[256];
  UINT numTasks = 1;
  WORD nextHandle = 0x0020;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

CoreState& State();
std::string UpperName(const char* name);
DWORD MessageTime();

}  // namespace wincore
