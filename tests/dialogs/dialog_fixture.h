// The bar on the window core with a store of the test's own, for the dialogs that the bar's
// commands open; and the startup list as the file and the dialog hold it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/shell/bar_fixture.h"

struct StartupEntry {
  std::string command;
  WORD show;
  bool operator==(const StartupEntry&) const = default;
};
inline void PrintTo(const StartupEntry& e, std::ostream* out) {
  *out << "{\"" << e.command << "\", " << e.show << "}";
}
using StartupEntries = std::vector<StartupEntry>;

// One thing the scripted user does in the open dialog.
using Step = std::function<void(wincore::ScriptedUser&)>;
Step Type(int id, const std::string& text);
Step Click(int id);
Step Focus(int id);
Step Select(int id, int index);
// A click on a list's entry: the list takes the focus and the entry.
Step ClickEntry(int id, int index);
Step PressReturn();
Step PressEscape();
Step CloseBox();
Step Browse(int id, const std::string& dosPath);
// The answer of the message box the next steps bring up.
Step AnswerBox(int answer);
// Keys pressed in the open dialog, through the dialog manager.
Step Keys(const std::vector<wincore::DialogKey>& keys);

class DialogTest : public BarTest {
 protected:
  void SetUp() override;

  // Writes the store and creates the bar on it.
  void Start(const StoreImage& image);
  void Run(const std::vector<Step>& steps);
  // All ten lines of the startup list in the store file, and in memory.
  StartupEntries FileStartup() const;
  static StartupEntries MemoryStartup();
};

// The startup list box's lines read back as commands and show codes, in list order.
StartupEntries ListedStartup(HWND dialog);
