// The dialog templates of kvmain, each control in tab order, in dialog units.
#include <strings.h>

#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "resources/resource_ids.h"

namespace {

// Every control starts as a visible child of its dialog.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// Without ES_AUTOHSCROLL a Windows edit field accepts only the text that fits its width, so the
// width of a plain field also limits what can be typed into it.
constexpr DWORD Edit = Child | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr DWORD ScrollingEdit = Edit | ES_AUTOHSCROLL;
// Enter presses the default button, so each template with ModalFrame gives this style to exactly
// one control.
constexpr DWORD DefButton = Child | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD Button = Child | WS_TABSTOP | BS_PUSHBUTTON;
// Choosing an auto radio button clears the others of its group. A group runs from one WS_GROUP
// control to the next, so a template with two independent choices needs that style on the first
// button of each.
constexpr DWORD Radio = Child | BS_AUTORADIOBUTTON;
constexpr DWORD GroupBox = Child | BS_GROUPBOX;
constexpr DWORD Label = Child | SS_LEFT;
constexpr DWORD CentredLabel = Child | SS_CENTER;
constexpr DWORD BlackFrame = Child | SS_BLACKFRAME;
// CBS_SORT orders the entries by their text, so an entry's position in the list need not match the
// order in which it was added.
constexpr DWORD MenuList = Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;

// The frame of the modal dialogs: no system menu, so only the buttons end them.
constexpr DWORD ModalFrame = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// Tab goes from the program field to Ok and Cancel and only then to the work path, because the
// work path comes later in the table although it stands directly below at y 75. Moving a row
// changes the keyboard order, not the picture. The three radio buttons are the only ones here, so
// they form one group without WS_GROUP.
constexpr DialogControlTemplate AddItem1[] = {
    {item_ids::IdName, "EDIT", "", 4, 14, 80, 12, Edit},
    {item_ids::IdMenu, "COMBOBOX", "", 4, 42, 80, 49, MenuList},
    {item_ids::IdProgram, "EDIT", "", 41, 60, 122, 12, ScrollingEdit},
    {item_ids::IdOk, "BUTTON", "Ok", 5, 92, 38, 15, DefButton},
    {item_ids::IdCancel, "BUTTON", "Cancel", 45, 92, 38, 15, Button},
    {item_ids::IdProgramLabel, "STATIC", "Program:", 2, 63, 35, 9, Label},
    {-1, "STATIC", "Menu Item Name:", 4, 4, 60, 8, Label},
    {-1, "STATIC", "Menu to locate in:", 4, 32, 64, 8, Label},
    {item_ids::IdWorkPath, "EDIT", "", 41, 75, 122, 12, ScrollingEdit},
    {item_ids::IdWorkPathLabel, "STATIC", "Work Path:", 2, 78, 36, 9, Label},
    {-1, "BUTTON", "Window State", 90, 3, 73, 51, GroupBox},
    {item_ids::IdNormal, "BUTTON", "Normal", 98, 15, 57, 8, Radio},
    {item_ids::IdMaximized, "BUTTON", "Maximized", 98, 28, 53, 8, Radio},
    {item_ids::IdMinimized, "BUTTON", "Minimized", 98, 41, 52, 8, Radio},
    {item_ids::IdHelp, "BUTTON", "Help", 85, 92, 38, 15, Button},
    {item_ids::IdBrowse, "BUTTON", "Browse...", 125, 92, 38, 15, Button},
};

// The name field has id 103, the number that the list has in the other two menu dialogs. That
// works because ids need to be distinct only within one dialog.
constexpr DialogControlTemplate AddMenu[] = {
    {menu_ids::IdName, "EDIT", "", 8, 25, 74, 12, Edit},
    {menu_ids::IdOk, "BUTTON", "Ok", 92, 7, 30, 14, DefButton},
    {menu_ids::IdCancel, "BUTTON", "Cancel", 92, 28, 29, 14, Button},
    {-1, "STATIC", "Name of Menu to ADD:", 8, 12, 78, 8, Label},
};

// A combo box's height includes its dropped list: 30 + 48 = 78 passes the dialog's height of 50,
// yet the closed box takes up just one line.
constexpr DialogControlTemplate DelMenu[] = {
    {menu_ids::IdOk, "BUTTON", "Ok", 103, 9, 29, 14, DefButton},
    {menu_ids::IdCancel, "BUTTON", "Cancel", 103, 29, 29, 14, Button},
    {menu_ids::IdList, "COMBOBOX", "", 10, 30, 83, 48, MenuList},
    {-1, "STATIC", "Select Menu to DELETE:", 11, 12, 80, 8, Label},
};

// The new name comes before the menu list in tab order, although it stands below it (y 47 against
// 21). The list's height of 48 reaches over the name field only while it is dropped down.
constexpr DialogControlTemplate RenMenu[] = {
    {menu_ids::IdNewName, "EDIT", "", 10, 47, 76, 12, Edit},
    {menu_ids::IdList, "COMBOBOX", "", 10, 21, 83, 48, MenuList},
    {menu_ids::IdOk, "BUTTON", "Ok", 103, 20, 29, 14, DefButton},
    {menu_ids::IdCancel, "BUTTON", "Cancel", 103, 45, 29, 14, Button},
    {-1, "STATIC", "RENAME this menu:", 10, 11, 84, 8, Label},
    {-1, "STATIC", "To this:", 10, 37, 87, 8, Label},
};

// The default button is Add, so Enter adds the typed command instead of ending the dialog; saving
// needs its own button. The list box has no WS_TABSTOP, so Tab passes it by, and LBS_NOTIFY makes
// it report selections and double clicks to the dialog procedure. The black frame, from y 25 to
// 40, encloses the two radio buttons and their label at y 28.
constexpr DialogControlTemplate SetStartup[] = {
    {startup_ids::IdCommand, "EDIT", "", 9, 8, 79, 12, ScrollingEdit},
    {startup_ids::IdAdd, "BUTTON", "<- Add", 96, 7, 28, 14, DefButton},
    {startup_ids::IdList, "LISTBOX", "", 9, 45, 79, 62,
     Child | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY},
    {startup_ids::IdDelete, "BUTTON", "<- Delete", 96, 44, 60, 14, Button},
    {startup_ids::IdSave, "BUTTON", "Ok, Save", 96, 69, 60, 14, Button},
    {startup_ids::IdCancel, "BUTTON", "Cancel", 96, 88, 60, 14, Button},
    {-1, "STATIC", "", 9, 25, 147, 15, BlackFrame},
    {startup_ids::IdMinimized, "BUTTON", "Minimized", 56, 28, 46, 8, Radio},
    {startup_ids::IdNormal, "BUTTON", "Normal", 110, 28, 35, 8, Radio},
    {-1, "STATIC", "Open As:", 16, 28, 33, 8, Label},
    {startup_ids::IdBrowse, "BUTTON", "Browse", 127, 7, 29, 14, Button},
};

// The version, date and count texts are written when the box opens.
constexpr DialogControlTemplate AboutKv[] = {
    {about_ids::IdOk, "BUTTON", "Ok", 10, 151, 50, 17, DefButton},
    {about_ids::IdFrame, "STATIC", "", 3, 6, 132, 54, BlackFrame},
    {-1, "BUTTON", "", 3, 100, 132, 72, GroupBox},
    {about_ids::IdVersion, "STATIC", "", 10, 69, 51, 8, CentredLabel},
    {about_ids::IdDate, "STATIC", "", 99, 69, 29, 8, Label},
    {-1, "BUTTON", "", 3, 59, 132, 30, GroupBox},
    {about_ids::IdItemCount, "STATIC", "", 3, 93, 132, 8, CentredLabel},
};

// The InfoBar's eight slots: the time, the date and six fields that become gauges.
constexpr DWORD Slot = Child | WS_DISABLED | WS_BORDER | ES_LEFT;
// The rows follow the ids, which rise by one from the time to the last gauge, so that a slot
// number can be added to IdTime to reach its control. WS_DISABLED keeps mouse and keyboard out of
// the fields. The last one ends at 371 + 55 = 426, inside the template's width of 473.
constexpr DialogControlTemplate DBar[] = {
    {infobar_ids::IdTime, "EDIT", "", 3, 2, 28, 12, Slot},
    {infobar_ids::IdDate, "EDIT", "", 33, 2, 48, 12, Slot},
    {infobar_ids::IdGauge1, "EDIT", "", 84, 2, 55, 12, Slot},
    {infobar_ids::IdGauge2, "EDIT", "", 142, 2, 55, 12, Slot},
    {infobar_ids::IdGauge3, "EDIT", "", 200, 2, 55, 12, Slot},
    {infobar_ids::IdGauge4, "EDIT", "", 257, 2, 55, 12, Slot},
    {infobar_ids::IdGauge5, "EDIT", "", 314, 2, 55, 12, Slot},
    {infobar_ids::IdGauge6, "EDIT", "", 371, 2, 55, 12, Slot},
};

constexpr DWORD GaugeList = Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;
// WS_GROUP on Mb and on Green splits the four radio buttons into two independent pairs; without
// it, choosing a colour would clear the number format. Ids 1 and 2 are the standard IDOK and
// IDCANCEL of Windows, the ids a dialog also receives for Enter and Escape.
constexpr DialogControlTemplate SetupKv[] = {
    {setup_ids::IdOk, "BUTTON", "OK", 165, 6, 50, 14, DefButton},
    {setup_ids::IdCancel, "BUTTON", "Cancel", 165, 22, 50, 14, Button},
    {-1, "BUTTON", "InfoBar", 6, 3, 151, 76, GroupBox},
    {setup_ids::IdHelp, "BUTTON", "Help", 165, 79, 50, 14, Button},
    {setup_ids::IdTypeList, "COMBOBOX", "", 54, 25, 95, 48, GaugeList},
    {-1, "STATIC", "Window", 12, 15, 30, 9, Label},
    {-1, "STATIC", "Type:", 52, 15, 30, 8, Label},
    {setup_ids::IdWindowList, "COMBOBOX", "", 13, 25, 25, 43, GaugeList},
    {-1, "BUTTON", "Color", 13, 40, 40, 35, GroupBox},
    {-1, "BUTTON", "Format", 60, 40, 47, 35, GroupBox},
    {setup_ids::IdMb, "BUTTON", "Mb", 65, 52, 29, 9, Radio | WS_GROUP},
    {setup_ids::IdPercent, "BUTTON", "Percent", 65, 64, 37, 8, Radio},
    {setup_ids::IdWarning, "EDIT", "", 116, 62, 21, 12, ScrollingEdit},
    {-1, "STATIC", "Warning Pt.", 114, 51, 39, 9, Label},
    {setup_ids::IdWarningUnit, "STATIC", "Mb", 141, 65, 12, 11, Label},
    {setup_ids::IdGreen, "BUTTON", "Green", 17, 52, 32, 8, Radio | WS_GROUP},
    {setup_ids::IdBlue, "BUTTON", "Blue", 17, 64, 32, 8, Radio},
    {setup_ids::IdSort, "BUTTON", "Sort menu items alphabetically", 8, 84, 149, 10,
     Child | WS_TABSTOP | BS_AUTOCHECKBOX},
};

// Taking the array by reference lets the compiler deduce its length, so a control added to a table
// is counted by itself: AddItem1 gives 16. A plain pointer does not compile here.
template <int N>
constexpr int Count(const DialogControlTemplate (&)[N]) {
  return N;
}

// Dialog units are measured from the dialog's font, so another font or point size in a row below
// rescales the whole layout, not just the text.
constexpr const char* System = "System";
constexpr const char* SansSerif = "MS Sans Serif";

// CenterDialog moves the modal ones; the InfoBar is placed with the bar.
constexpr DialogTemplate Dialogs[] = {
    {"ADDITEM1", "Kelvanto! -- ADD ITEM", ModalFrame, 18, 18, 167, 111, System, 10, AddItem1,
     Count(AddItem1)},
    {"ADDMENU", "Kelvanto! -- ADD MENU", ModalFrame, 18, 18, 128, 48, System, 10, AddMenu,
     Count(AddMenu)},
    {"DELMENU", "Kelvanto! -- DELETE MENU", ModalFrame, 18, 18, 142, 50, System, 10, DelMenu,
     Count(DelMenu)},
    {"RENMENU", "Kelvanto! -- EDIT MENU", ModalFrame, 18, 18, 142, 71, System, 10, RenMenu,
     Count(RenMenu)},
    {"SETSTARTUP", "Kelvanto! -- SET STARTUP", ModalFrame, 18, 18, 165, 110, System, 10, SetStartup,
     Count(SetStartup)},
    {"ABOUT_KV", "About Kelvanto!", ModalFrame, 18, 18, 138, 177, System, 10, AboutKv,
     Count(AboutKv)},
    {"DBAR", "", WS_POPUP | WS_BORDER, 0, 0, 473, 16, SansSerif, 8, DBar, Count(DBar)},
    {"SETUP_KV", "Setup Kelvanto!", ModalFrame, 0, 0, 222, 99, SansSerif, 8, SetupKv,
     Count(SetupKv)},
};

}  // namespace

// Searches the table from its first row and returns a pointer into it. The table is constant and
// lasts as long as the program, so the caller may keep the result and has nothing to free. The
// control tables that a row points to last just as long.
const DialogTemplate* FindDialogTemplate(const char* name) {
  // strcasecmp may not be given a null pointer, so a null name counts as not found.
  if (name == nullptr) return nullptr;
  // The loop variable must stay a reference: with a copy, the returned address would point to a
  // local that is gone after the return.
  for (const auto& dialog : Dialogs) {
    if (::strcasecmp(dialog.name, name) == 0) return &dialog;
  }
  return nullptr;
}
