#include "platform/view/menu_popup.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/view/display_font.h"
#include "platform/view/label_text.h"
#include "platform/view/menu_icons.h"
#include "platform/view/modal_pump.h"
#include "platform/window/core.h"

// FLTK's own drawing and measuring of a plain label, which it does not declare.
void fl_normal_label(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align);
void fl_normal_measure(const Fl_Label* label, int& w, int& h);

namespace {

constexpr int NestingLimit = 8;  // popups inside popups; guards against a popup holding itself

HWND popupOwner = 0;  // the window whose popup is open; one at a time
const PopupBar* openBar = nullptr;
PopupResult* openResult = nullptr;
// The menu windows shown, outermost first, and the depth of the one that holds the selection,
// followed as FLTK moves it: the pointer sets it, Left and Right step it.
std::vector<Fl_Window*> levels;
int selectionLevel = 0;
// The pictures of the open popup's entries, by the text FLTK hands the label's drawing.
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
  fl_normal_label(label, x + gutter, y, w - gutter, h, align);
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

void Flatten(const wincore::MenuRecord& menu, FlatMenu& flat, int nesting) {
  // The divider goes on the entry before the separator of this level, never on the end
  // marker of a submenu that came before it.
  std::size_t last = flat.items.size();
  bool any = false;
  for (const wincore::MenuItem& entry : menu.items) {
    if (entry.flags & MF_SEPARATOR) {
      if (any) flat.items[last].flags |= FL_MENU_DIVIDER;
      continue;
    }
    int flags = 0;
    if (entry.flags & (MF_GRAYED | MF_DISABLED)) flags |= FL_MENU_INACTIVE;
    last = flat.items.size();
    any = true;
    const wincore::MenuRecord* sub = nullptr;
    if (entry.flags & MF_POPUP) sub = wincore::FindMenuRecord(HMENU(entry.id));
    if (sub != nullptr && nesting < NestingLimit) {
      flat.items.push_back(ItemWithLabel(flat, entry.text, flags | FL_SUBMENU, -1));
      Flatten(*sub, flat, nesting + 1);
      flat.items.push_back(Fl_Menu_Item{});
    } else {
      flat.items.push_back(ItemWithLabel(flat, entry.text, flags, long(entry.id)));
      if (entry.picture != 0) flat.pictures[flat.items.back().text] = entry.picture;
    }
    if (entry.flags & MF_CHECKED) flat.items[last].labeltype_ = CheckedEntry;
  }
}

// Brings the list of shown menu windows up to date: gone ones out, new ones at the end.
void TrackLevels() {
  levels.erase(std::remove_if(levels.begin(), levels.end(),
                              [](Fl_Window* w) {
                                for (Fl_Window* s = Fl::first_window(); s; s = Fl::next_window(s))
                                  if (s == w) return !w->shown();
                                return true;
                              }),
               levels.end());
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    if (dynamic_cast<Fl_Menu_Window*>(w) == nullptr || !w->shown()) continue;
    if (std::find(levels.begin(), levels.end(), w) == levels.end()) levels.push_back(w);
  }
}

// Ends the pulldown as Escape does; FLTK offers no other way to end it from outside.
void EndPulldown() {
  int key = Fl::e_keysym;
  Fl::e_keysym = FL_Escape;
  Fl::handle(FL_KEYBOARD, Fl::grab());
  Fl::e_keysym = key;
}

int TitleAtPoint(const PopupBar& bar, int x, int y) {
  if (y < bar.y || y >= bar.y + bar.h) return -1;
  for (std::size_t k = 0; k < bar.lefts.size(); ++k) {
    if (x >= bar.lefts[k] && x < bar.rights[k]) return int(k);
  }
  return -1;
}

}  // namespace

PopupResult RunPopupMenu(HWND owner, HMENU popup, int titleX, int titleY, int titleWidth,
                         int titleHeight, const PopupBar* bar) {
  PopupResult result;
  const wincore::MenuRecord* menu = wincore::FindMenuRecord(popup);
  if (menu == nullptr) return result;
  RegisterEntryLabels();
  FlatMenu flat;
  Flatten(*menu, flat, 0);
  flat.items.push_back(Fl_Menu_Item{});
  if (flat.items.size() == 1) {
    // An empty popup still opens, as an empty drop-down, and closes on the next click.
    flat.items.insert(flat.items.begin(), ItemWithLabel(flat, "", FL_MENU_INACTIVE, -1));
  }

  modalpump::Enter();
  HWND outerOwner = popupOwner;
  const PopupBar* outerBar = openBar;
  PopupResult* outerResult = openResult;
  const std::map<const char*, HANDLE>* outerPictures = openPictures;
  popupOwner = owner;
  openBar = bar;
  openResult = &result;
  openPictures = &flat.pictures;
  levels.clear();
  selectionLevel = 0;
  // The pulldown adds the offset of the window of the last event; the box is given on the
  // screen already.
  Fl::e_x = Fl::e_x_root;
  Fl::e_y = Fl::e_y_root;
  const Fl_Menu_Item* chosen =
      flat.items.front().pulldown(titleX, titleY, titleWidth, titleHeight, nullptr, nullptr);
  bool closedFromOutside = popupOwner == 0;
  popupOwner = outerOwner;
  openBar = outerBar;
  openResult = outerResult;
  openPictures = outerPictures;
  modalpump::Leave();
  if (closedFromOutside) return PopupResult{};
  modalpump::FeedModifierKeys(Fl::event_state());
  if (chosen == nullptr || chosen->submenu()) return result;
  long id = reinterpret_cast<long>(chosen->user_data_);
  result.chosen = id < 0 ? -1 : int(id);
  return result;
}

bool FilterPopupEvent(int event) {
  if (popupOwner == 0 || openResult == nullptr || Fl::grab() == nullptr) return false;
  TrackLevels();
  if (event == FL_MOVE || event == FL_DRAG) {
    int x = Fl::event_x_root(), y = Fl::event_y_root();
    if (openBar != nullptr) {
      int title = TitleAtPoint(*openBar, x, y);
      if (title >= 0 && title != openBar->current &&
          openBar->rights[title] > openBar->lefts[title]) {
        openResult->leave = PopupLeave::ToTitle;
        openResult->title = title;
        EndPulldown();
        return true;
      }
    }
    selectionLevel = 0;
    for (int k = int(levels.size()) - 1; k >= 0; --k) {
      Fl_Window* w = levels[k];
      if (x >= w->x() && x < w->x() + w->w() && y >= w->y() && y < w->y() + w->h()) {
        selectionLevel = k;
        break;
      }
    }
    return false;
  }
  // The entry under the pointer holds a submenu when a deeper menu is open beside it (FLTK
  // opens it as soon as the entry is selected): a click there opens, it does not choose.
  if (event == FL_RELEASE) {
    int x = Fl::event_x_root(), y = Fl::event_y_root();
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
      Fl_Window* w = levels[k];
      if (x >= w->x() && x < w->x() + w->w() && y >= w->y() && y < w->y() + w->h()) return true;
    }
    return false;
  }
  if (event != FL_KEYBOARD) return false;
  int key = Fl::event_key();
  bool deeper = selectionLevel + 1 < int(levels.size());
  if ((key == FL_Enter || key == FL_KP_Enter) && deeper) {
    // Return on an entry with a submenu goes into the submenu, as Right does.
    Fl::e_keysym = FL_Right;
    ++selectionLevel;
    return false;
  }
  if (openBar == nullptr) return false;
  if (key == FL_Left) {
    if (selectionLevel > 0) {
      --selectionLevel;
      return false;
    }
    openResult->leave = PopupLeave::ToPrevious;
  } else if (key == FL_Right) {
    if (deeper) {
      ++selectionLevel;
      return false;
    }
    openResult->leave = PopupLeave::ToNext;
  } else {
    return false;
  }
  EndPulldown();
  return true;
}

void ClosePopupMenuOf(HWND owner) {
  if (owner == 0 || owner != popupOwner || Fl::grab() == nullptr) return;
  popupOwner = 0;
  EndPulldown();
}
