// The dialog templates: every one found by its name in any case, ids that the procedures can tell
// apart, and every control a procedure addresses there as the kind of control it expects.
#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ios>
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

// The modal dialogs have a caption and no system menu, so only their buttons end them; the strip
// has no caption, which has the view draw it inside the bar. None starts visible.
TEST(DialogTemplates, ModalDialogsHaveACaptionTheStripHasNone) {
  for (const char* name : Names) {
    const DialogTemplate* dialog = FindDialogTemplate(name);
    ASSERT_NE(dialog, nullptr) << name;
    bool strip = std::string(name) == "DBAR";
    EXPECT_EQ((dialog->style & WS_CAPTION) == WS_CAPTION, !strip) << name;
    EXPECT_EQ(dialog->style & (WS_SYSMENU | WS_VISIBLE), 0u) << name;
  }
}

// What a dialog procedure takes a control it addresses to be.
enum class Kind {
  NameField,      // an edit whose text stops at its width
  PathField,      // an edit that scrolls, for text longer than the field
  ShownField,     // a disabled edit the strip writes into or makes a gauge of
  DropList,       // a combo box whose list only drops down: a choice, never typed text
  NotifyingList,  // a list box that reports its focus
  DefaultButton,  // the push button that Return presses
  Button,         // another push button
  CheckBox,       // a check box that checks itself when clicked
  Text,           // a static text that the procedure writes
  Frame,          // a black frame that the procedure paints inside
};

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::NameField:
      return "name field";
    case Kind::PathField:
      return "path field";
    case Kind::ShownField:
      return "shown field";
    case Kind::DropList:
      return "drop-down list";
    case Kind::NotifyingList:
      return "notifying list";
    case Kind::DefaultButton:
      return "default button";
    case Kind::Button:
      return "button";
    case Kind::CheckBox:
      return "check box";
    case Kind::Text:
      return "text";
    case Kind::Frame:
      return "frame";
  }
  return "?";
}

bool Is(const DialogControlTemplate& control, const char* className) {
  return std::strcmp(control.className, className) == 0;
}

bool IsKind(const DialogControlTemplate& c, Kind kind) {
  const DWORD style = c.style;
  switch (kind) {
    case Kind::NameField:
      return Is(c, "EDIT") && (style & ES_AUTOHSCROLL) == 0 && (style & WS_DISABLED) == 0;
    case Kind::PathField:
      return Is(c, "EDIT") && (style & ES_AUTOHSCROLL) != 0 && (style & WS_DISABLED) == 0;
    case Kind::ShownField:
      return Is(c, "EDIT") && (style & WS_DISABLED) != 0;
    case Kind::DropList:
      return Is(c, "COMBOBOX") && (style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
    case Kind::NotifyingList:
      return Is(c, "LISTBOX") && (style & LBS_NOTIFY) != 0;
    case Kind::DefaultButton:
      return Is(c, "BUTTON") && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    case Kind::Button:
      return Is(c, "BUTTON") && (style & BS_TYPEMASK) == BS_PUSHBUTTON;
    case Kind::CheckBox:
      return Is(c, "BUTTON") && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    case Kind::Text: {
      DWORD type = style & SS_TYPEMASK;
      return Is(c, "STATIC") && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    }
    case Kind::Frame:
      return Is(c, "STATIC") && (style & SS_TYPEMASK) == SS_BLACKFRAME;
  }
  return false;
}

struct Use {
  const char* dialog;
  int id;
  Kind kind;
};

// Every control the procedures address by id, with what they take it to be. Escape's IDCANCEL
// is no control of a template.
const Use Uses[] = {
    // The item dialog (Add Item and Edit Item).
    {"ADDITEM1", item_ids::IdName, Kind::NameField},
    {"ADDITEM1", item_ids::IdMenu, Kind::DropList},
    {"ADDITEM1", item_ids::IdProgram, Kind::PathField},
    {"ADDITEM1", item_ids::IdWorkPath, Kind::PathField},
    {"ADDITEM1", item_ids::IdOk, Kind::DefaultButton},
    {"ADDITEM1", item_ids::IdCancel, Kind::Button},
    {"ADDITEM1", item_ids::IdHelp, Kind::Button},
    {"ADDITEM1", item_ids::IdBrowse, Kind::Button},
    // The menu dialogs.
    {"ADDMENU", menu_ids::IdName, Kind::NameField},
    {"ADDMENU", menu_ids::IdOk, Kind::DefaultButton},
    {"ADDMENU", menu_ids::IdCancel, Kind::Button},
    {"DELMENU", menu_ids::IdList, Kind::DropList},
    {"DELMENU", menu_ids::IdOk, Kind::DefaultButton},
    {"DELMENU", menu_ids::IdCancel, Kind::Button},
    {"RENMENU", menu_ids::IdList, Kind::DropList},
    {"RENMENU", menu_ids::IdNewName, Kind::NameField},
    {"RENMENU", menu_ids::IdOk, Kind::DefaultButton},
    {"RENMENU", menu_ids::IdCancel, Kind::Button},
    // The startup dialog: Return adds the typed command.
    {"SETSTARTUP", startup_ids::IdCommand, Kind::PathField},
    {"SETSTARTUP", startup_ids::IdList, Kind::NotifyingList},
    {"SETSTARTUP", startup_ids::IdAdd, Kind::DefaultButton},
    {"SETSTARTUP", startup_ids::IdDelete, Kind::Button},
    {"SETSTARTUP", startup_ids::IdSave, Kind::Button},
    {"SETSTARTUP", startup_ids::IdCancel, Kind::Button},
    {"SETSTARTUP", startup_ids::IdBrowse, Kind::Button},
    // The About box.
    {"ABOUT_KV", about_ids::IdOk, Kind::DefaultButton},
    {"ABOUT_KV", about_ids::IdFrame, Kind::Frame},
    {"ABOUT_KV", about_ids::IdVersion, Kind::Text},
    {"ABOUT_KV", about_ids::IdDate, Kind::Text},
    {"ABOUT_KV", about_ids::IdItemCount, Kind::Text},
    // The strip: slot i is control IdTime + i.
    {"DBAR", infobar_ids::IdTime + 0, Kind::ShownField},
    {"DBAR", infobar_ids::IdTime + 1, Kind::ShownField},
    {"DBAR", infobar_ids::IdTime + 2, Kind::ShownField},
    {"DBAR", infobar_ids::IdTime + 3, Kind::ShownField},
    {"DBAR", infobar_ids::IdTime + 4, Kind::ShownField},
    {"DBAR", infobar_ids::IdTime + 5, Kind::ShownField},
    {"DBAR", infobar_ids::IdTime + 6, Kind::ShownField},
    {"DBAR", infobar_ids::IdTime + 7, Kind::ShownField},
    // Setup.
    {"SETUP_KV", setup_ids::IdOk, Kind::DefaultButton},
    {"SETUP_KV", setup_ids::IdCancel, Kind::Button},
    {"SETUP_KV", setup_ids::IdHelp, Kind::Button},
    {"SETUP_KV", setup_ids::IdWindowList, Kind::DropList},
    {"SETUP_KV", setup_ids::IdTypeList, Kind::DropList},
    {"SETUP_KV", setup_ids::IdWarning, Kind::PathField},
    {"SETUP_KV", setup_ids::IdWarningUnit, Kind::Text},
    {"SETUP_KV", setup_ids::IdSort, Kind::CheckBox},
};

TEST(DialogTemplates, EveryControlAProcedureAddressesIsThereAsTheKindItExpects) {
  for (const Use& use : Uses) {
    const DialogTemplate* dialog = FindDialogTemplate(use.dialog);
    ASSERT_NE(dialog, nullptr) << use.dialog;
    const DialogControlTemplate* control = Control(dialog, use.id);
    ASSERT_NE(control, nullptr) << use.dialog << " has no control " << use.id;
    EXPECT_TRUE(IsKind(*control, use.kind))
        << use.dialog << " " << use.id << " is no " << NameOf(use.kind) << ": "
        << control->className << " of style 0x" << std::hex << control->style;
  }
}

// The ranges the procedures check with CheckRadioButton, and read back by the button clicked.
struct RadioRange {
  const char* dialog;
  int first, last;
};

const RadioRange RadioRanges[] = {
    {"ADDITEM1", item_ids::IdNormal, item_ids::IdMinimized},
    {"SETSTARTUP", startup_ids::IdMinimized, startup_ids::IdNormal},
    {"SETUP_KV", setup_ids::IdMb, setup_ids::IdPercent},
    {"SETUP_KV", setup_ids::IdGreen, setup_ids::IdBlue},
};

// Each range is one group of automatic radio buttons, as the dialog manager groups them (from a
// control with WS_GROUP to the next), and the group holds no other: a click checks one of them
// and unchecks exactly the others.
TEST(DialogTemplates, EveryRadioRangeIsOneGroupOfAutomaticButtons) {
  for (const RadioRange& range : RadioRanges) {
    const DialogTemplate* dialog = FindDialogTemplate(range.dialog);
    ASSERT_NE(dialog, nullptr) << range.dialog;
    int at = -1;
    for (int k = 0; k < dialog->count; ++k) {
      if (dialog->controls[k].id == range.first) at = k;
    }
    ASSERT_GE(at, 0) << range.dialog << " has no control " << range.first;
    int begin = at, end = at + 1;
    while (begin > 0 && (dialog->controls[begin].style & WS_GROUP) == 0) --begin;
    while (end < dialog->count && (dialog->controls[end].style & WS_GROUP) == 0) ++end;
    std::set<int> radios;
    for (int k = begin; k < end; ++k) {
      const DialogControlTemplate& c = dialog->controls[k];
      if (Is(c, "BUTTON") && (c.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) radios.insert(c.id);
    }
    std::set<int> expected;
    for (int id = range.first; id <= range.last; ++id) expected.insert(id);
    EXPECT_EQ(radios, expected) << range.dialog << " " << range.first << ".." << range.last;
  }
}

}  // namespace
