// The About box: its texts are written before it shows, the picture is drawn centred in its frame
// after every paint with nothing left over, and every way of closing it answers Ok.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/about_box.h"
#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "store/editing_operations.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "tests/dialogs/dialog_fixture.h"
#include "values/program_values.h"

namespace {

using namespace about_ids;

using AboutBoxTest = DialogTest;

// Opens the About box under a scripted user and checks its texts, position, picture and closing.
// The tests queue their steps on the script first and then run the message loop or open the box,
// which plays them while the dialog is up. Window handles are of use only during that time, so the
// step lambdas copy texts, rectangles and counts into locals that are mostly checked after the box
// has closed. The last queued step has to close the box.
std::string TextOf(HWND d, int id) {
  char text[256];
  GetDlgItemText(d, id, text, sizeof text);
  return text;
}

// One menu, "Tools", with items named Item0, Item1 and so on; 0 gives a menu without items.
StoreImage ToolsWith(int items) {
  StoreImage image;
  image.AddMenu(0, "Tools");
  for (int k = 0; k < items; ++k) image.AddItem(("Item" + std::to_string(k)).c_str(), "A.EXE", 0);
  return image;
}

// Opens the box twice in one session, with an item added in between, so a count that was worked
// out once and kept would fail the second time.
TEST_F(AboutBoxTest, CountsTheItemsOnTheBar) {
  Start(ToolsWith(0));
  std::string none;
  user_.ThenChooseCommand(hMainWnd, IDM_ABOUT);
  user_.ThenInDialog([&](HWND d) { none = TextOf(d, IdItemCount); });
  user_.ThenClick(IdOk);
  RunMessageLoop();

  // AddItem is passed just the command and a number; the menu and the item's name are taken from
  // these buffers, which must be filled first.
  std::strcpy(EditMenuName, "Tools");
  std::strcpy(EditItemName, "New");
  ASSERT_EQ(AddItem("NEW.EXE", 0), 1);
  std::string one;
  user_.ThenChooseCommand(hMainWnd, IDM_ABOUT);
  user_.ThenInDialog([&](HWND d) { one = TextOf(d, IdItemCount); });
  user_.ThenClick(IdOk);
  RunMessageLoop();

  EXPECT_EQ(none, "There are currently 0 menu items.");
  // The sentence has no singular form, so one item also reads "1 menu items".
  EXPECT_EQ(one, "There are currently 1 menu items.");
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

// On a screen smaller than the box its Ok button stays on the screen, in reach.
TEST_F(AboutBoxTest, OkStaysOnASmallScreen) {
  Start(ToolsWith(0));
  user_.screenWidth = 320;
  user_.screenHeight = 240;
  RECT box{}, ok{};
  user_.ThenChooseCommand(hMainWnd, IDM_ABOUT);
  user_.ThenInDialog([&](HWND d) {
    GetWindowRect(d, &box);
    GetWindowRect(GetDlgItem(d, IdOk), &ok);
  });
  user_.ThenClick(IdOk);
  RunMessageLoop();

  // Makes sure that the box really is taller than the screen; otherwise the checks below would
  // prove nothing.
  ASSERT_GT(box.bottom - box.top, 240);
  EXPECT_GE(ok.left, 0);
  EXPECT_GE(ok.top, 0);
  EXPECT_LE(ok.right, 320);
  EXPECT_LE(ok.bottom, 240);
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
}

// The template's own texts are empty; the box's texts are in place when it first shows.
TEST_F(AboutBoxTest, TextsWrittenBeforeTheBoxShows) {
  Start(ToolsWith(3));
  HWND box = 0;
  std::vector<HWND> labels;
  std::vector<std::string> texts;
  user_.ThenInDialog([&](HWND d) {
    box = d;
    for (int id : {IdVersion, IdDate, IdItemCount}) {
      labels.push_back(GetDlgItem(d, id));
      texts.push_back(TextOf(d, id));
    }
  });
  user_.ThenClick(IdOk);

  OpenAboutBox(hMainWnd);

  EXPECT_EQ(texts, (std::vector<std::string>{"Version 2.10a", "02-17-95",
                                             "There are currently 3 menu items."}));
  // Position of the first such change in the recorded list, or the list's size when there is none.
  // A box that was never shown therefore fails the ASSERT below, and a label never written fails
  // the comparison with shown.
  auto at = [&](HWND window, wincore::Change change) {
    auto found = std::find(user_.changes.begin(), user_.changes.end(), std::pair{window, change});
    return found - user_.changes.begin();
  };
  auto shown = at(box, wincore::Change::Shown);
  ASSERT_LT(shown, std::ssize(user_.changes));
  for (HWND label : labels) EXPECT_LT(at(label, wincore::Change::Text), shown);
}

// The start is half the difference between frame and picture, rounded towards zero. For the 264 x
// 108 frame, (264 - 195) / 2 is 34 and (108 - 101) / 2 is 3. For the 132 x 54 frame, -63 / 2 is
// -31 and -47 / 2 is -23, where rounding down would give -32 and -24.
struct PictureCase {
  const char* name;
  int charWidth, textHeight;  // the dialog font, which sizes the frame
  int x, y;                   // where the 195 x 101 picture starts in the frame
};

// The frame is 132 x 54 dialog units: 264 x 108, 132 x 54 and 198 x 81 pixels.
const PictureCase PictureCases[] = {
    {"FrameLarger", 8, 16, 34, 3},
    {"FrameSmaller", 4, 8, -31, -23},
    {"FrameWiderButLower", 6, 12, 1, -10},
};

class AboutPicture : public AboutBoxTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(AboutPicture, DrawnCentredAfterEveryPaint) {
  const PictureCase& c = GetParam();
  // The font is set before Start and the opening of the box, since the frame's pixel size follows
  // from it.
  user_.charWidth = c.charWidth;
  user_.textHeight = c.textHeight;
  Start(ToolsWith(0));
  // Baselines for the leak checks: device contexts and bitmaps must be back at these counts after
  // a drawing and after the box has closed.
  const int dcs = wincore::DcCount();
  const int bitmaps = wincore::BitmapCount();
  HWND frame = 0;
  std::vector<int> drawnRightAway;
  auto pictures = [&] {
    std::vector<wincore::PaintCall> calls;
    for (const wincore::PaintCall& call : user_.paintCalls) {
      if (call.what == "pixels") calls.push_back(call);
    }
    return calls;
  };
  auto paint = [&](HWND d) {
    frame = GetDlgItem(d, IdFrame);
    // Counted before and after the message, so the difference holds what was drawn while
    // SendMessage ran; it must be 0.
    std::size_t before = pictures().size();
    SendMessage(d, WM_PAINT, 0, 0);
    // Posted: the dialog paints itself first.
    drawnRightAway.push_back(int(pictures().size() - before));
  };
  std::vector<std::size_t> drawn;
  // Runs as a step of its own, by which time the posted drawing has been handled. The totals 1 and
  // 2 show one drawing for each paint.
  auto look = [&](HWND) {
    drawn.push_back(pictures().size());
    EXPECT_EQ(wincore::DcCount(), dcs);
    EXPECT_EQ(wincore::BitmapCount(), bitmaps);
  };
  for (int k = 0; k < 2; ++k) {
    user_.ThenInDialog(paint);
    user_.ThenInDialog(look);
  }
  user_.ThenClick(IdOk);

  OpenAboutBox(hMainWnd);

  EXPECT_EQ(drawnRightAway, (std::vector<int>{0, 0}));
  EXPECT_EQ(drawn, (std::vector<std::size_t>{1, 2}));
  for (const wincore::PaintCall& call : pictures()) {
    EXPECT_EQ(call.window, frame);
    // The full 195 x 101 size is expected even in a smaller frame: a start of -31, -23 ends at
    // 164, 78.
    EXPECT_EQ(call.rect, (RECT{c.x, c.y, c.x + 195, c.y + 101}));
  }
  EXPECT_EQ(wincore::DcCount(), dcs);
  EXPECT_EQ(wincore::BitmapCount(), bitmaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutPicture, testing::ValuesIn(PictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  Step close;
};

const CloseCase CloseCases[] = {
    {"Ok", Click(IdOk)},
    {"Return", PressReturn()},
    {"Escape", PressEscape()},
    {"CloseBox", CloseBox()},
};

class AboutClose : public AboutBoxTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(AboutClose, AnswersOk) {
  Start(ToolsWith(0));
  Run({GetParam().close});

  // DialogBox is called directly here because its return value is what the test needs: 1 for every
  // way of closing.
  EXPECT_EQ(DialogBox(hInst, "ABOUT_KV", hMainWnd, ABOUT), 1);
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty());
  EXPECT_EQ(wincore::ScriptedUser::OpenDialog(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutClose, testing::ValuesIn(CloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
