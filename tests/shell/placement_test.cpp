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

// Where the case says the bar and the strip stand, and what the two commands are labelled.
void ExpectPlaced(const PlacementCase& c, HWND bar, HWND strip) {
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

  ExpectPlaced(c, bar, strip);
}

INSTANTIATE_TEST_SUITE_P(Screen640x480, PlacementTest, ::testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each place with the strip is reached by a command from the place beside it: Menu At Bottom
// from the other end of the screen, InfoBar from the strip's other state.
struct Toggle {
  const char* name;
  UINT command;
  WORD SETTINGSREC::*flag;
};

const Toggle Toggles[] = {{"MenuAtBottom", IDM_MENUATBOTTOM, &SETTINGSREC::fAtBottom},
                          {"InfoBar", IDM_INFOBAR, &SETTINGSREC::fInfoBar}};

class ToggleTo : public BarTest,
                 public ::testing::WithParamInterface<std::tuple<PlacementCase, Toggle>> {};

TEST_P(ToggleTo, ThePlaceShowInfoBarGives) {
  const PlacementCase& c = std::get<0>(GetParam());
  const Toggle& toggle = std::get<1>(GetParam());
  StoreImage image;
  image.AddMenu(0, "Tools");
  image.AddItem("Editor", "EDIT.EXE", 0);
  image.settings.fAtBottom = c.atBottom;
  image.settings.fInfoBar = c.infoBar;
  image.settings.*toggle.flag = image.settings.*toggle.flag == 0 ? 1 : 0;
  WriteStore(image);
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);
  HWND strip = CreateStrip(StripHeight, false);
  ShowInfoBar();  // as start-up leaves them

  SendMessage(bar, WM_COMMAND, WPARAM(toggle.command), 0);

  ExpectPlaced(c, bar, strip);
}

// The places with a strip: the first four.
INSTANTIATE_TEST_SUITE_P(Screen640x480, ToggleTo,
                         ::testing::Combine(::testing::ValuesIn(PlacementCases, PlacementCases + 4),
                                            ::testing::ValuesIn(Toggles)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_By" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
