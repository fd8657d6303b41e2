// Where the bar and the strip stand, on a 640 x 480 screen with a menu line of 18 pixels.
#include "resources/resource_ids.h"
#include "shell/bar_placement.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"

namespace {

constexpr int StripHeight = 28;

struct PlacementCase {
  const char* name;
  WORD atBottom;
  WORD infoBar;
  bool withStrip;
  RECT bar;
  RECT strip;
  bool stripVisible;
  const char* bottomLabel;
  const char* infoBarLabel;
};

const PlacementCase PlacementCases[] = {
    {"TopWithStrip",
     0,
     1,
     true,
     {0, 0, 640, 48},
     {0, 20, 640, 48},
     true,
     "Menu At Bottom",
     "InfoBar Off"},
    {"BottomWithStrip",
     1,
     1,
     true,
     {0, 432, 640, 480},
     {0, 452, 640, 480},
     true,
     "Menu At Top",
     "InfoBar Off"},
    // A hidden strip is still placed under the menu line.
    {"TopStripOff",
     0,
     0,
     true,
     {0, 0, 640, 20},
     {0, 20, 640, 48},
     false,
     "Menu At Bottom",
     "InfoBar On"},
    {"BottomStripOff",
     1,
     0,
     true,
     {0, 460, 640, 480},
     {0, 452, 640, 480},
     false,
     "Menu At Top",
     "InfoBar On"},
    // Before the strip exists its height is 0 and nothing touches it.
    {"TopNoStripYet", 0, 1, false, {0, 0, 640, 20}, {}, false, "Menu At Bottom", "InfoBar Off"},
    {"BottomNoStripYet", 1, 1, false, {0, 460, 640, 480}, {}, false, "Menu At Top", "InfoBar Off"},
};

class PlacementTest : public BarTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ShowInfoBarPlacesBarAndStrip) {
  const PlacementCase& c = GetParam();
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);
  // The strip starts in the other state, so that showing and hiding both show.
  HWND strip = c.withStrip ? CreateStrip(StripHeight, !c.stripVisible) : 0;
  Settings.fAtBottom = c.atBottom;
  Settings.fInfoBar = c.infoBar;

  ShowInfoBar();

  EXPECT_EQ(WindowRect(bar), c.bar);
  if (c.withStrip) {
    EXPECT_EQ(WindowRect(strip), c.strip);
    EXPECT_EQ(IsWindowVisible(strip) != FALSE, c.stripVisible);
  }
  EXPECT_EQ(CommandText(IDM_MENUATBOTTOM), c.bottomLabel);
  EXPECT_EQ(CommandText(IDM_INFOBAR), c.infoBarLabel);
  // Relabelling keeps the command a plain string entry.
  EXPECT_EQ(GetMenuState(hMenuBar, IDM_MENUATBOTTOM, MF_BYCOMMAND) & MF_POPUP, 0u);
}

INSTANTIATE_TEST_SUITE_P(Screen640x480, PlacementTest, ::testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
