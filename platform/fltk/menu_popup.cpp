/*
 * Turns a core menu record into one flat array of FLTK items, runs it as a modal pulldown and maps
 * the choice back to a command id. The array and its label texts live in RunPopupMenu until the
 * pulldown has returned. popupOwner links the two entry points: ClosePopupMenuOf clears it and
 * sends an Escape, and the RunPopupMenu call still waiting reads the cleared value as a closing
 * from outside and returns -1.
 */
#include "platform/fltk/menu_popup.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/fltk/display_font.h"
#include "platform/fltk/label_text.h"
#include "platform/fltk/modal_pump.h"
#include "platform/window/core.h"

namespace {

constexpr int NestingLimit = 8;  // popups inside popups; guards against a popup holding itself

HWND popupOwner = 0;  // the window whose popup is open; one at a time

// A deque keeps its strings in place while it grows. In a vector, a reallocation would move them
// and leave the text pointers of earlier items dangling.
struct FlatMenu {
  std::vector<Fl_Menu_Item> items;
  std::deque<std::string> labels;  // the items point into these
};

Fl_Menu_Item ItemWithLabel(FlatMenu& flat, const std::string& text, int flags, long id) {
  flat.labels.push_back(MenuLabel(text.c_str()));
  Fl_Menu_Item item{};
  item.text = flat.labels.back().c_str();
  item.user_data_ = reinterpret_cast<void*>(id);
  item.flags = flags;
  item.labelfont_ = BarFont();
  item.labelsize_ = BarFontSize();
  item.labelcolor_ = FL_FOREGROUND_COLOR;
  return item;
}

void Flatten(const wincore::MenuRecord& menu, FlatMenu& flat, int nesting) {
  for (const wincore::MenuItem& entry : menu.items) {
    if (entry.flags & MF_SEPARATOR) {
      // FLTK has no separator item, only a divider flag on an item, so the entry pushed last
      // carries it. A separator at the very start of the menu is dropped.
      if (!flat.items.empty()) flat.items.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    int flags = 0;
    if (entry.flags & (MF_GRAYED | MF_DISABLED)) flags |= FL_MENU_INACTIVE;
    if (entry.flags & MF_CHECKED) flags |= FL_MENU_TOGGLE | FL_MENU_VALUE;
    const wincore::MenuRecord* sub = nullptr;
    if (entry.flags & MF_POPUP) sub = wincore::FindMenuRecord(HMENU(entry.id));
    if (sub != nullptr && nesting < NestingLimit) {
      // A submenu is its title, its items and an item without text that ends the level: Open,
      // Recent{a}, Quit becomes Open, Recent, a, end, Quit, with the outermost end added by
      // RunPopupMenu.
      flat.items.push_back(ItemWithLabel(flat, entry.text, flags | FL_SUBMENU, -1));
      Flatten(*sub, flat, nesting + 1);
      flat.items.push_back(Fl_Menu_Item{});
    } else {
      flat.items.push_back(ItemWithLabel(flat, entry.text, flags, long(entry.id)));
    }
  }
}

}  // namespace

int RunPopupMenu(HWND owner, HMENU popup, int titleX, int titleY, int titleWidth, int titleHeight) {
  const wincore::MenuRecord* menu = wincore::FindMenuRecord(popup);
  if (menu == nullptr) return -1;
  FlatMenu flat;
  Flatten(*menu, flat, 0);
  flat.items.push_back(Fl_Menu_Item{});
  if (flat.items.size() == 1) {
    // An empty popup still opens, as an empty drop-down, and closes on the next click.
    flat.items.insert(flat.items.begin(), ItemWithLabel(flat, "", FL_MENU_INACTIVE, -1));
  }

  modalpump::Enter();
  HWND outerOwner = popupOwner;
  popupOwner = owner;
  const Fl_Menu_Item* chosen =
      flat.items.front().pulldown(titleX, titleY, titleWidth, titleHeight, nullptr, nullptr);
  // Only a nonzero owner can be told apart from a popup closed from outside, so the test must come
  // before the outer owner is put back.
  bool closedFromOutside = popupOwner == 0;
  popupOwner = outerOwner;
  modalpump::Leave();
  if (closedFromOutside) return -1;
  modalpump::FeedModifierKeys(Fl::event_state());
  if (chosen == nullptr || chosen->submenu()) return -1;
  long id = reinterpret_cast<long>(chosen->user_data_);
  return id < 0 ? -1 : int(id);
}

void ClosePopupMenuOf(HWND owner) {
  if (owner == 0 || owner != popupOwner || Fl::grab() == nullptr) return;
  popupOwner = 0;
  // The pulldown ends on Escape; FLTK offers no other way to end it from outside.
  int key = Fl::e_keysym;
  // Fl::handle reads the key from this global. The old value goes back afterwards, because the
  // caller may itself be in the middle of a key event.
  Fl::e_keysym = FL_Escape;
  Fl::handle(FL_KEYBOARD, Fl::grab());
  Fl::e_keysym = key;
}
