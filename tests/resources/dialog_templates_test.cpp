// The dialog templates: every one found by its name in any case, ids that the procedures can tell
// apart, and the rows whose styles decide how a dialog behaves.
#include "platform/win/dialogs.h"
#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

const char* const Names[] = {"ADDITEM1",   "ADDMENU",  "DELMENU", "RENMENU",
                             "SETSTARTUP", "ABOUT_KV", "DBAR",    "SETUP_KV"};

std::string Lower(const char* text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return lower;
}

const DialogControlTemplate* Control(const DialogTemplate* dialog, int id) {
  for (int i = 0; i < dialog->count; ++i) {
    if (dialog->controls[i].id == id) return &dialog->controls[i];
  }
  return nullptr;
}

TEST(DialogTemplates, EveryTemplateIsFoundWithoutRegardToCase) {
  for (const char* name : Names) {
    const DialogTemplate* dialog = FindDialogTemplate(name);
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_STREQ(dialog->name, name);
    EXPECT_EQ(FindDialogTemplate(Lower(name).c_str()), dialog) << name;
  }
  EXPECT_EQ(FindDialogTemplate("Additem1"), FindDialogTemplate("ADDITEM1"));
  EXPECT_EQ(FindDialogTemplate("ADDITEM"), nullptr);
  EXPECT_EQ(FindDialogTemplate(""), nullptr);
  EXPECT_EQ(FindDialogTemplate(nullptr), nullptr);
}

TEST(DialogTemplates, IdsAreUniqueAndEveryControlIsAVisibleChild) {
  for (const char* name : Names) {
    const DialogTemplate* dialog = FindDialogTemplate(name);
    ASSERT_NE(dialog, nullptr) << name;
    ASSERT_GT(dialog->count, 0) << name;
    std::set<int> ids;
    for (int i = 0; i < dialog->count; ++i) {
      const DialogControlTemplate& control = dialog->controls[i];
      if (control.id != -1) {
        EXPECT_TRUE(ids.insert(control.id).second) << name << " " << control.id;
      }
      EXPECT_EQ(control.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE)
          << name << " " << control.id;
      EXPECT_GT(control.width, 0) << name << " " << control.id;
      EXPECT_GT(control.height, 0) << name << " " << control.id;
    }
  }
}

struct FrameCase {
  const char* name;
  const char* caption;
  DWORD style;
  int x, y, width, height;
  const char* font;
  int points;
  int count;
  int firstId, lastId;  // the ends of the tab order
};

const FrameCase Frames[] = {
    {"ADDITEM1", "Kelvanto! -- ADD ITEM", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 18, 18, 167, 111,
     "System", 10, 16, 112, 121},
    {"ADDMENU", "Kelvanto! -- ADD MENU", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 18, 18, 128, 48,
     "System", 10, 4, 103, -1},
    {"DELMENU", "Kelvanto! -- DELETE MENU", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 18, 18, 142, 50,
     "System", 10, 4, 101, -1},
    {"RENMENU", "Kelvanto! -- EDIT MENU", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 18, 18, 142, 71,
     "System", 10, 6, 104, -1},
    {"SETSTARTUP", "Kelvanto! -- SET STARTUP", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 18, 18, 165,
     110, "System", 10, 11, 103, 1029},
    {"ABOUT_KV", "About Kelvanto!", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 18, 18, 138, 177,
     "System", 10, 7, 100, 1033},
    {"DBAR", "", WS_POPUP | WS_BORDER, 0, 0, 473, 16, "MS Sans Serif", 8, 8, 1007, 1014},
    {"SETUP_KV", "Setup Kelvanto!", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 222, 99,
     "MS Sans Serif", 8, 18, 1, 1009},
};

// No system menu on any of them, and the strip starts hidden.
TEST(DialogTemplates, FramesCaptionsFontsAndTabOrderEnds) {
  for (const FrameCase& c : Frames) {
    const DialogTemplate* dialog = FindDialogTemplate(c.name);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_STREQ(dialog->caption, c.caption) << c.name;
    EXPECT_EQ(dialog->style, c.style) << c.name;
    EXPECT_EQ(dialog->style & (WS_SYSMENU | WS_VISIBLE), 0u) << c.name;
    EXPECT_EQ(dialog->x, c.x) << c.name;
    EXPECT_EQ(dialog->y, c.y) << c.name;
    EXPECT_EQ(dialog->width, c.width) << c.name;
    EXPECT_EQ(dialog->height, c.height) << c.name;
    EXPECT_STREQ(dialog->fontName, c.font) << c.name;
    EXPECT_EQ(dialog->pointSize, c.points) << c.name;
    ASSERT_EQ(dialog->count, c.count) << c.name;
    EXPECT_EQ(dialog->controls[0].id, c.firstId) << c.name;
    EXPECT_EQ(dialog->controls[dialog->count - 1].id, c.lastId) << c.name;
  }
}

struct ControlCase {
  const char* dialog;
  int id;
  const char* className;
  const char* text;
  int x, y, width, height;
  DWORD style;
};

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD DropList = Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;

// Rows where a wrong style changes behaviour: a name field that must stop at its width, a list
// without tab stop that reports its focus, radio groups, the strip's disabled slots.
const ControlCase Controls[] = {
    {"ADDITEM1", 112, "EDIT", "", 4, 14, 80, 12, Child | WS_BORDER | WS_TABSTOP},
    {"ADDITEM1", 115, "EDIT", "", 41, 60, 122, 12, Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"ADDITEM1", 116, "COMBOBOX", "", 4, 42, 80, 49, DropList},
    {"ADDITEM1", 1008, "BUTTON", "Minimized", 98, 41, 52, 8, Child | BS_AUTORADIOBUTTON},
    {"ADDITEM1", 121, "BUTTON", "Browse...", 125, 92, 38, 15, Child | WS_TABSTOP},
    {"ADDMENU", 103, "EDIT", "", 8, 25, 74, 12, Child | WS_BORDER | WS_TABSTOP},
    {"ADDMENU", 101, "BUTTON", "Ok", 92, 7, 30, 14, Child | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"DELMENU", 103, "COMBOBOX", "", 10, 30, 83, 48, DropList},
    {"DELMENU", 102, "BUTTON", "Cancel", 103, 29, 29, 14, Child | WS_TABSTOP | BS_PUSHBUTTON},
    {"RENMENU", 104, "EDIT", "", 10, 47, 76, 12, Child | WS_BORDER | WS_TABSTOP},
    {"RENMENU", 103, "COMBOBOX", "", 10, 21, 83, 48, DropList},
    {"SETSTARTUP", 101, "LISTBOX", "", 9, 45, 79, 62,
     Child | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY},
    {"SETSTARTUP", 106, "BUTTON", "<- Add", 96, 7, 28, 14, Child | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"SETSTARTUP", 1027, "BUTTON", "Minimized", 56, 28, 46, 8, Child | BS_AUTORADIOBUTTON},
    {"ABOUT_KV", 105, "STATIC", "", 3, 6, 132, 54, Child | SS_BLACKFRAME},
    {"ABOUT_KV", 1033, "STATIC", "", 3, 93, 132, 8, Child | SS_CENTER},
    {"DBAR", 1007, "EDIT", "", 3, 2, 28, 12, Child | WS_DISABLED | WS_BORDER},
    {"DBAR", 1014, "EDIT", "", 371, 2, 55, 12, Child | WS_DISABLED | WS_BORDER},
    {"SETUP_KV", 1017, "COMBOBOX", "", 13, 25, 25, 43, DropList},
    {"SETUP_KV", 1022, "BUTTON", "Mb", 65, 52, 29, 9, Child | WS_GROUP | BS_AUTORADIOBUTTON},
    {"SETUP_KV", 1027, "BUTTON", "Blue", 17, 64, 32, 8, Child | BS_AUTORADIOBUTTON},
    {"SETUP_KV", 1024, "EDIT", "", 116, 62, 21, 12,
     Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"SETUP_KV", 1009, "BUTTON", "Sort menu items alphabetically", 8, 84, 149, 10,
     Child | WS_TABSTOP | BS_AUTOCHECKBOX},
};

TEST(DialogTemplates, ControlsThatDecideBehaviour) {
  for (const ControlCase& c : Controls) {
    const DialogTemplate* dialog = FindDialogTemplate(c.dialog);
    ASSERT_NE(dialog, nullptr) << c.dialog;
    const DialogControlTemplate* control = Control(dialog, c.id);
    ASSERT_NE(control, nullptr) << c.dialog << " " << c.id;
    EXPECT_STREQ(control->className, c.className) << c.dialog << " " << c.id;
    EXPECT_STREQ(control->text, c.text) << c.dialog << " " << c.id;
    EXPECT_EQ(control->x, c.x) << c.dialog << " " << c.id;
    EXPECT_EQ(control->y, c.y) << c.dialog << " " << c.id;
    EXPECT_EQ(control->width, c.width) << c.dialog << " " << c.id;
    EXPECT_EQ(control->height, c.height) << c.dialog << " " << c.id;
    EXPECT_EQ(control->style, c.style) << c.dialog << " " << c.id;
  }
}

// The strip finds slot i as control 1007 + i.
TEST(DialogTemplates, InfoBarSlotsAreConsecutiveInTemplateOrder) {
  const DialogTemplate* bar = FindDialogTemplate("DBAR");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->count, 8);
  for (int i = 0; i < bar->count; ++i) EXPECT_EQ(bar->controls[i].id, 1007 + i);
}

}  // namespace
