#include "platform/view/menu_popup.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/display_font.h"
#include "platform/view/label_text.h"
#include "platform/view/menu_icons.h"
#include "platform/view/modal_pump.h"
#include "platform/view/shaped_label.h"
#include "platform/window/core.h"

// FLTK's own drawing and measuring of a plain label, which it does not declare.
void fl_normal_label(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align);
void fl_normal_measure(const Fl_Label* label, int& w, int& h);

namespace {

// The pictures of the popup being drawn, by the text FLTK hands the label's drawing.
const std::map<const char*, HANDLE>* openPictures = nullptr;

// Every entry's text at one indent, with room before it for the check mark: FLTK's own check
// box would push a checked entry's text to the right.
constexpr Fl_Labeltype PlainEntry = FL_FREE_LABELTYPE;
constexpr Fl_Labeltype CheckedEntry = Fl_Labeltype(FL_FREE_LABELTYPE + 1);

int CheckGutter() {
  return BarFontSize() + 4;
}

void DrawEntry(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align, bool checked) {
  int gutter = CheckGutter();
  if (openPictures != nullptr) {
    auto picture = openPictures->find(label->value);
    if (picture != openPictures->end()) DrawMenuIcon(picture->second, x, y, gutter, h);
  }
  if (checked) {
    fl_color(label->color);
    int size = BarFontSize() / 2, cx = x + 2, cy = y + h / 2;
    fl_line_style(FL_SOLID, 2);
    fl_line(cx, cy, cx + size / 2, cy + size / 2, cx + size, cy - size / 2);
    fl_line_style(0);
  }
  DrawMarkedLabel(label, x + gutter, y, w - gutter, h, align);
}

void DrawPlain(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  DrawEntry(label, x, y, w, h, align, false);
}
void DrawChecked(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  DrawEntry(label, x, y, w, h, align, true);
}
void MeasureEntry(const Fl_Label* label, int& w, int& h) {
  fl_normal_measure(label, w, h);
  w += CheckGutter();
}

void RegisterEntryLabels() {
  static bool done = false;
  if (done) return;
  Fl::set_labeltype(PlainEntry, DrawPlain, MeasureEntry);
  Fl::set_labeltype(CheckedEntry, DrawChecked, MeasureEntry);
  done = true;
}

struct FlatMenu {
  std::vector<Fl_Menu_Item> items;
  std::deque<std::string> labels;          // the items point into these
  std::map<const char*, HANDLE> pictures;  // by label
};

Fl_Menu_Item ItemWithLabel(FlatMenu& flat, const std::string& text, int flags, long id) {
  flat.labels.push_back(MenuLabel(text.c_str()));
  Fl_Menu_Item item{};
  item.text = flat.labels.back().c_str();
  item.user_data_ = reinterpret_cast<void*>(id);
  item.flags = flags;
  item.labeltype_ = PlainEntry;
  item.labelfont_ = BarFont();
  item.labelsize_ = BarFontSize();
  item.labelcolor_ = FL_FOREGROUND_COLOR;
  return item;
}

// One level's rows: every item but the separators, a divider on the row before each of those.
// itemOfRow maps a row to the item's position in the core's menu.
struct Rows {
  FlatMenu flat;
  std::vector<int> itemOfRow;
  std::vector<bool> opens;  // the row's item holds a submenu
};

void FillRows(const wincore::MenuRecord& menu, Rows& rows) {
  for (std::size_t k = 0; k < menu.items.size(); ++k) {
    const wincore::MenuItem& entry = menu.items[k];
    if (entry.flags & MF_SEPARATOR) {
      if (!rows.flat.items.empty()) rows.flat.items.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    int flags = (entry.flags & (MF_GRAYED | MF_DISABLED)) ? FL_MENU_INACTIVE : 0;
    bool opens = (entry.flags & MF_POPUP) != 0;
    rows.flat.items.push_back(ItemWithLabel(rows.flat, entry.text, flags, long(entry.id)));
    if (!opens && entry.picture != 0)
      rows.flat.pictures[rows.flat.items.back().text] = entry.picture;
    if (entry.flags & MF_CHECKED) rows.flat.items.back().labeltype_ = CheckedEntry;
    rows.itemOfRow.push_back(int(k));
    rows.opens.push_back(opens);
  }
  if (rows.flat.items.empty()) {
    // An empty popup still opens, as an empty drop-down, and closes on the next click.
    rows.flat.items.push_back(ItemWithLabel(rows.flat, "", FL_MENU_INACTIVE, -1));
    rows.itemOfRow.push_back(-1);
    rows.opens.push_back(false);
  }
}

// The space between rows, as FLTK's own menus leave it.
constexpr int Leading = 4;

void PointerEvent(int event);

// One open popup: the title's or a submenu's, drawn as FLTK draws its menus, with the row the
// core highlights.
class PopupLevel : public Fl_Menu_Window {
 public:
  PopupLevel() : Fl_Menu_Window(0, 0, 1, 1) {
    end();
    set_menu_window();
    clear_border();
    set_modal();
    box(FL_UP_BOX);
    color(FL_GRAY);
  }

  // Fills the rows from the menu and places the popup: below the box (x, y, w, dropHeight) for a
  // title's popup, beside it for a submenu (dropHeight -1). Kept inside the work area.
  void Show(HMENU menu, int anchor, int x, int y, int width, int dropHeight) {
    menu_ = menu;
    anchor_ = anchor;
    rows_ = Rows{};
    if (const wincore::MenuRecord* record = wincore::FindMenuRecord(menu)) {
      FillRows(*record, rows_);
    } else {
      FillRows(wincore::MenuRecord{}, rows_);
    }
    selected_ = -1;
    itemHeight_ = 1;
    int widest = 0;
    for (std::size_t k = 0; k < rows_.flat.items.size(); ++k) {
      int h = 0;
      int w = rows_.flat.items[k].measure(&h, nullptr);
      itemHeight_ = std::max(itemHeight_, h + Leading);
      if (rows_.opens[k]) w += FL_NORMAL_SIZE;
      widest = std::max(widest, w);
    }
    int border = Fl::box_dx(box());
    int w = std::max(widest + 2 * border + 7, dropHeight >= 0 ? width : 0);
    int h = int(rows_.flat.items.size()) * itemHeight_ - Leading + 2 * border + 3;
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh, x, y);
    int top = y;
    if (dropHeight >= 0) {
      top = y + dropHeight;
      // At the bottom of the screen the popup opens above its title.
      if (top + h > sy + sh && top - h >= sy) top = y - h;
    } else {
      if (x + w > sx + sw) x = x - width - w;
      top = std::min(top, sy + sh - h);
      top = std::max(top, sy);
    }
    x = std::max(sx, std::min(x, sx + sw - w));
    resize(x, top, w, h);
    redraw();
    if (!shown()) show();
  }

  void Select(int item) {
    int row = -1;
    for (std::size_t k = 0; k < rows_.itemOfRow.size(); ++k) {
      if (rows_.itemOfRow[k] == item && item >= 0) row = int(k);
    }
    if (row == selected_) return;
    selected_ = row;
    redraw();
    if (row >= 0) ScrollTo(row);
  }

  // The item under a screen point: -1 on no usable row, -2 outside the popup.
  int ItemAt(int rootX, int rootY) const {
    if (rootX < x() || rootX >= x() + w() || rootY < y() || rootY >= y() + h()) return -2;
    int row = (rootY - y() - Fl::box_dy(box()) - 1 + (Leading - 2) / 2) / itemHeight_;
    if (row < 0 || row >= int(rows_.itemOfRow.size())) return -1;
    if (!rows_.flat.items[row].activevisible()) return -1;
    return rows_.itemOfRow[row];
  }
  // Where a submenu of this item opens: the screen top of its row.
  int RowTop(int item) const {
    for (std::size_t k = 0; k < rows_.itemOfRow.size(); ++k) {
      if (rows_.itemOfRow[k] == item) return y() + int(k) * itemHeight_;
    }
    return y();
  }
  HMENU Menu() const { return menu_; }
  int Anchor() const { return anchor_; }
  // A popup taller than the work area moves a row while the pointer rests at the work area's
  // edge beside the rows beyond it. One that fits stays: dropped from the menu line its top
  // lies on the bar's edge, above the work area, and the pointer on the bar is no call to move.
  void ScrollAtEdge(int pointerX, int pointerY) {
    if (pointerX < x() || pointerX >= x() + w()) return;
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh, x(), y());
    if (h() <= sh) return;
    if (pointerY >= sy + sh - 2 && y() + h() > sy + sh) position(x(), y() - itemHeight_);
    if (pointerY <= sy + 1 && y() < sy) position(x(), y() + itemHeight_);
  }

  void draw() override {
    openPictures = &rows_.flat.pictures;
    fl_draw_box(box(), 0, 0, w(), h(), color());
    for (std::size_t k = 0; k < rows_.flat.items.size(); ++k) DrawRow(int(k));
    openPictures = nullptr;
  }
  int handle(int event) override {
    switch (event) {
      case FL_MOVE:
      case FL_DRAG:
      case FL_PUSH:
      case FL_RELEASE:
        PointerEvent(event);
        return 1;
      default:
        return Fl_Menu_Window::handle(event);
    }
  }

 private:
  void DrawRow(int row) {
    int border = Fl::box_dx(box());
    int x = border, width = w() - 2 * border - 1;
    int y = border + 1 + row * itemHeight_;
    int height = itemHeight_ - Leading;
    const Fl_Menu_Item& item = rows_.flat.items[row];
    item.draw(x, y, width, height, nullptr, row == selected_ ? 1 : 0);
    // The arrow takes the colour the label's drawing left set.
    if (rows_.opens[row]) {
      int size = (height - 7) & -2;
      int y1 = y + (height - size) / 2;
      int x1 = x + width - size - 3;
      fl_polygon(x1 + 2, y1, x1 + 2, y1 + size, x1 + size / 2 + 2, y1 + size / 2);
    }
    if (item.flags & FL_MENU_DIVIDER) {
      fl_color(FL_DARK3);
      fl_xyline(border - 1, y + height + (Leading - 2) / 2, w() - 2 * border + 2);
      fl_color(FL_LIGHT3);
      fl_xyline(border - 1, y + height + (Leading - 2) / 2 + 1, w() - 2 * border + 2);
    }
  }
  // A popup taller than the work area moves so the highlighted row is on the screen.
  void ScrollTo(int row) {
    int sx, sy, sw, sh;
    Fl::screen_work_area(sx, sy, sw, sh, x(), y());
    int rowTop = y() + Fl::box_dy(box()) + 1 + row * itemHeight_;
    int shift = 0;
    if (rowTop < sy) shift = sy - rowTop;
    if (rowTop + itemHeight_ > sy + sh) shift = sy + sh - rowTop - itemHeight_;
    if (shift != 0) position(x(), y() + shift);
  }

  HMENU menu_ = 0;
  int anchor_ = -1;
  Rows rows_;
  int itemHeight_ = 1;
  int selected_ = -1;
};

HWND loopOwner = 0;  // the window whose menu the loop shows; one at a time
PopupBar loopBar;
std::vector<std::unique_ptr<PopupLevel>> levels;  // outermost first
bool pressedInMenu = false;                       // a button went down over a popup

int TitleAtPoint(int x, int y) {
  if (y < loopBar.y || y >= loopBar.y + loopBar.h) return -1;
  for (std::size_t k = 0; k < loopBar.lefts.size(); ++k) {
    if (x >= loopBar.lefts[k] && x < loopBar.rights[k]) return int(k);
  }
  return -1;
}

// FLTK grabs the pointer and the keyboard on its first window, the bar. A bar that the window
// manager keeps off the screen (i3 while another window is full screen) cannot hold a grab, and
// the keys would go on to the window with the focus: the popup, on the screen by now, holds the
// grab itself. Taken at the time FLTK took its own, so that FLTK's release ends it.
void HoldGrabOn(Fl_Window& popup) {
  if (!popup.shown()) return;
  Window xid = fl_xid(&popup);
  XGrabPointer(fl_display, xid, True,
               ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | PointerMotionMask,
               GrabModeAsync, GrabModeAsync, None, None, fl_event_time);
  XGrabKeyboard(fl_display, xid, True, GrabModeAsync, GrabModeAsync, fl_event_time);
}

// Brings the popups shown up to the core's record. The title's popup stays the same window for
// the whole loop: it holds the pointer's and the keyboard's grab.
void ShowOpenMenu() {
  const wincore::OpenMenuState& open = wincore::OpenMenu();
  std::size_t count = open.bar == loopOwner ? open.items.size() : 0;
  while (levels.size() > std::max<std::size_t>(count, 1)) levels.pop_back();
  if (count == 0) return;
  for (std::size_t k = 0; k < count; ++k) {
    HMENU menu = wincore::OpenMenuPopup(k);
    int anchor = k == 0 ? open.title : open.items[k - 1];
    if (k == levels.size()) levels.push_back(std::make_unique<PopupLevel>());
    PopupLevel& level = *levels[k];
    if (!level.shown() || level.Menu() != menu || level.Anchor() != anchor) {
      while (levels.size() > k + 1) levels.pop_back();
      if (k == 0) {
        int title = std::max(0, std::min(open.title, int(loopBar.lefts.size()) - 1));
        int left = loopBar.lefts.empty() ? 0 : loopBar.lefts[title];
        int width = loopBar.rights.empty() ? 0 : loopBar.rights[title] - left;
        // Grabbed before it shows, as FLTK's own menus do: the server's grab goes to a window
        // already on the screen, and FLTK hands every event to the popup.
        bool grabbing = Fl::grab() != &level;
        if (grabbing) Fl::grab(&level);
        level.Show(menu, anchor, left, loopBar.y, width, loopBar.dropHeight);
        if (grabbing) HoldGrabOn(level);
      } else {
        const PopupLevel& parent = *levels[k - 1];
        level.Show(menu, anchor, parent.x() + parent.w(), parent.RowTop(anchor), parent.w(), -1);
      }
    }
    level.Select(open.items[k]);
  }
}

void PointerEvent(int event) {
  if (loopOwner == 0) return;
  const wincore::OpenMenuState& open = wincore::OpenMenu();
  int x = Fl::event_x_root(), y = Fl::event_y_root();
  int level = -1, item = -1;
  for (int k = int(levels.size()) - 1; k >= 0 && level < 0; --k) {
    int at = levels[k]->shown() ? levels[k]->ItemAt(x, y) : -2;
    if (at != -2) {
      level = k;
      item = at;
    }
  }
  int title = TitleAtPoint(x, y);
  switch (event) {
    case FL_MOVE:
    case FL_DRAG:
      if (level >= 0) {
        wincore::UserHighlightsMenuItem(loopOwner, std::size_t(level), item);
      } else if (title >= 0 && title != open.title &&
                 loopBar.rights[title] > loopBar.lefts[title]) {
        wincore::UserOpensMenuTitle(loopOwner, title);
      }
      break;
    case FL_PUSH:
      if (level >= 0) {
        pressedInMenu = true;
        wincore::UserHighlightsMenuItem(loopOwner, std::size_t(level), item);
      } else if (title >= 0 && title != open.title) {
        // A click on another title opens that one, as a menu bar does.
        wincore::UserOpensMenuTitle(loopOwner, title);
      } else {
        wincore::UserClosesMenu(loopOwner);
      }
      break;
    case FL_RELEASE:
      // The release of the click that opened the menu chooses nothing; a drag onto an item does.
      if (level >= 0 && item >= 0 && (pressedInMenu || !Fl::event_is_click())) {
        wincore::UserChoosesMenuItem(loopOwner, std::size_t(level), item);
      } else if (level < 0 && title < 0 && !Fl::event_is_click()) {
        wincore::UserClosesMenu(loopOwner);
      }
      pressedInMenu = false;
      break;
    default:
      break;
  }
}

}  // namespace

void RunMenuLoop(HWND owner, const PopupBar& bar) {
  if (loopOwner != 0 || wincore::OpenMenu().bar != owner || owner == 0) return;
  RegisterEntryLabels();
  modalpump::Enter();
  loopOwner = owner;
  loopBar = bar;
  pressedInMenu = false;
  while (loopOwner == owner && wincore::OpenMenu().bar == owner) {
    ShowOpenMenu();
    int pointerX = 0, pointerY = 0;
    Fl::get_mouse(pointerX, pointerY);
    for (const auto& level : levels) level->ScrollAtEdge(pointerX, pointerY);
    // The core may close the menu from a message the wait delivers (the menus rebuilt): the
    // wait ends in time to see it.
    Fl::wait(0.2);
  }
  // Left to the core as well when the display closed the loop.
  if (wincore::OpenMenu().bar == owner) wincore::UserClosesMenu(owner);
  loopOwner = 0;
  if (Fl::grab() != nullptr) Fl::grab(nullptr);
  levels.clear();
  modalpump::Leave();
  modalpump::FeedModifierKeys(Fl::event_state());
}

void ClosePopupMenuOf(HWND owner) {
  if (owner == 0 || owner != loopOwner) return;
  loopOwner = 0;
}
