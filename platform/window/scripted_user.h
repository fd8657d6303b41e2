// A user without a display: answers message boxes from a script, runs scripted actions when
// the program waits for input, measures text in a fixed-width font, and records what it saw.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/core.h"

namespace wincore {

struct ShownMessageBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

struct HelpRequest {
  std::string file;
  UINT command;
  DWORD data;
};

class ScriptedUser : public Backend {
 public:
  // Installs itself as the core's backend; the destructor takes it out again.
  ScriptedUser();
  ~ScriptedUser() override;

  // The answer to the next message box; without one, its first button is pressed.
  void AnswerNextMessageBox(int answer) { answers_.push_back(answer); }
  // Runs when the program next waits for input.
  void Then(std::function<void()> action) { actions_.push_back(std::move(action)); }
  // Convenience actions.
  void ThenChooseCommand(HWND window, UINT id);
  void ThenHoldKey(int virtualKey, bool down);

  std::vector<ShownMessageBox> messageBoxes;
  std::vector<DWORD> endSessionCodes;
  std::vector<HelpRequest> helpRequests;
  std::vector<std::pair<HWND, Change>> changes;
  BOOL endSessionResult = TRUE;

  int charWidth = 8;
  int textHeight = 16;
  int screenWidth = 640;
  int screenHeight = 480;
  int menuHeight = 18;

  void WindowChanged(HWND window, Change change) override;
  void WindowDestroyed(HWND window) override;
  bool WaitForEvents(int timeoutMs) override;
  int RunMessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
  int TextWidth(HGDIOBJ font, const char* text, int count) override;
  int TextHeight(HGDIOBJ font) override;
  int SystemMetric(int index) override;
  BOOL EndSession(DWORD returnCode) override;
  BOOL ShowHelp(HWND window, const char* helpFile, UINT command, DWORD data) override;

 private:
  std::deque<int> answers_;
  std::deque<std::function<void()>> actions_;
};

}  // namespace wincore
