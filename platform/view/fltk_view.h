// The FLTK view of the window core: an FLTK window in step with each top-level core window,
// real message boxes, text measured in the bar font, screen metrics and the session commands.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/bar_dock.h"
#include "platform/view/help_window.h"
#include "platform/window/core.h"

class CoreWindow;
class DialogWindow;
class Fl_Group;
class Fl_Widget;
class Fl_Window;

class FltkView : public wincore::Backend {
 public:
  FltkView();
  ~FltkView() override;

  void WindowChanged(HWND window, wincore::Change change) override;
  void WindowDestroyed(HWND window) override;
  bool WaitForEvents(int timeoutMs) override;
  int TextWidth(HGDIOBJ font, const char* text, int count) override;
  int TextHeight(HGDIOBJ font) override;
  int SystemMetric(int index) override;
  BOOL EndSession(DWORD returnCode) override;
  BOOL ShowHelp(HWND window, const char* helpFile, UINT command, DWORD data) override;
  void DialogBaseUnits(int& width, int& height) override;
  void PaintNow(HWND window) override;
  std::unique_ptr<wincore::Painter> PainterFor(HWND window, bool painting) override;
  bool ChooseFile(HWND owner, const std::vector<std::pair<std::string, std::string>>& filters,
                  int filterIndex, std::string& dosPath) override;
  bool ShownOnScreen(HWND window) override;

  // The bar among the view's windows (a top-level window with a menu bar); 0 when there is none.
  HWND Bar() const;

 private:
  void CreateDialogWindow(const wincore::WindowRecord& record);
  // The strip of a bar, drawn inside the bar's window, and its place there.
  void CreateStrip(const wincore::WindowRecord& record, CoreWindow& bar);
  void PlaceStrip(const wincore::WindowRecord& record);
  void ShowDialog(DialogWindow& window, const wincore::WindowRecord& record);
  void ControlChanged(const wincore::WindowRecord& record, wincore::Change change);
  void CreateControl(const wincore::WindowRecord& record);
  // The FLTK window or widget that shows a core window; null when there is none.
  Fl_Widget* WidgetOf(HWND window);
  Fl_Group* ContainerOf(HWND window);
  void Create(const wincore::WindowRecord& record);
  void Show(CoreWindow& window, const wincore::WindowRecord& record);
  // Where a bar stands as a dock and what it reserves.
  bardock::DockPlace DockPlaceOf(const wincore::WindowRecord& record);

  // Maps the bar shown before the loop first waited.
  void MapPendingBar();

  static void KeepBarsInPlace(void* view);
  // The bar moved (or its frame did): looks again where it stands, a second later.
  static void LookAgainAtBarPlace(void* view);
  // Stay On Top changed: a second later, a bar that is not in the layer asked for is mapped
  // again in it.
  static void CheckBarLayer(void* view);
  static void MapBarAgain(void* view);
  static void FrontChanged(void* view);

  std::map<HWND, bardock::PlaceAttempts> placeAttempts_;
  // How often the bar withdrawn for its layer was found not yet let go by the window manager.
  int barMapWaits_ = 0;
  // The bar shown but not yet mapped: it is mapped when the loop first waits, placed and as high
  // as its start-up made it.
  HWND pendingBar_ = 0;
  std::map<HWND, std::unique_ptr<CoreWindow>> windows_;
  // Windows destroyed while a modal loop (an open popup, a box) may still be using them; freed
  // once the program's own loop runs again.
  std::vector<std::unique_ptr<CoreWindow>> destroyed_;
  std::map<HWND, std::unique_ptr<DialogWindow>> dialogs_;
  std::vector<std::unique_ptr<DialogWindow>> destroyedDialogs_;
  std::map<HWND, Fl_Widget*> controls_;  // owned by their window
  std::map<HWND, Fl_Group*> strips_;     // owned by their bar's window
  // A dialog's window while it is shown, for the help it opened.
  static Fl_Window* ShownDialog(HWND dialog, void* view);
  HelpWindow help_;
};
