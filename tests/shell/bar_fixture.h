// Each test starts from a fresh window core with a scripted user, zeroed tables and shell values,
// and a program directory of its own in which the store file is read and written for real.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/window/scripted_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/recording_platform.h"
#include "tests/support/rect_compare.h"
#include "tests/support/store_image.h"
#include "tests/support/temp_dir.h"

struct MenuEntry {
  std::string text;
  UINT id;
  bool operator==(const MenuEntry&) const = default;
};

// The entries of a menu in order (a popup's id is its handle).
std::vector<MenuEntry> EntriesOf(HMENU menu);
std::vector<std::string> TitlesOf(HMENU menu);
// Text and presence of a command anywhere in the bar's menus.
std::string CommandText(UINT id);
bool HasCommand(UINT id);
bool IsChecked(UINT id);
RECT WindowRect(HWND window);
// Has the recorded starts note whether the bar window was visible at each.
void RecordBarVisibilityAtStarts();

struct LoopEnd {
  int value;
  bool byQuit;  // false when the loop ended only because the script ran out
};

class BarTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteStore(const StoreImage& image) const { WriteBytes(StorePath(), image.Bytes()); }
  // Two menus, "Tools" with "Editor" and "Games" with "Chess".
  void WriteTwoMenuStore() const;
  std::vector<unsigned char> StoreBytes() const { return ReadBytes(StorePath()); }
  std::string StorePath() const { return dir_.File("KELVANTO.STP"); }

  // Defines the class and creates the bar window with start-up's own calls; creation runs
  // SetUpBar.
  HWND CreateBar();
  // A window of the test's own standing in for the InfoBar strip, recorded as hInfoBar; owned
  // by the bar as the strip is, unless told otherwise.
  HWND CreateStrip(int height, bool visible, bool ownedByBar = true);
  // The message loop of start-up, run until the quit message or the end of the script.
  LoopEnd RunMessageLoop();

  wincore::ScriptedUser user_;
  TempDir dir_;

 private:
  int loops_ = 0;
  int loopsRanOut_ = 0;
};
