// KELVANTOMENU: the "K!" popup with the program's own commands.
#include <strings.h>

#include "platform/win/resources.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"

namespace {

// The level alone gives the nesting: the four entries of level 2 belong to the Exit popup before
// them, and the separator of level 1 closes it. The texts of Menu At Bottom and InfoBar Off are
// only starting values, since PlaceBar and ShowInfoBar replace them by command id.
constexpr MenuTemplateEntry KelvantoMenu[] = {
    {0, MF_POPUP, 0, "K!"},
    {1, MF_STRING, IDM_ADDITEM, "Add &Item"},
    {1, MF_STRING, IDM_ADDMENU, "Add &Menu"},
    {1, MF_STRING, IDM_EDITMENU, "Edit Menu"},
    {1, MF_STRING, IDM_DELETEMENU, "Delete Menu"},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, IDM_SETUP, "Setup Kelvanto!"},
    {1, MF_STRING, IDM_SETSTARTUP, "&Set Startup"},
    {1, MF_STRING, IDM_STAYONTOP, "Stay On Top"},
    {1, MF_STRING, IDM_MENUATBOTTOM, "Menu At Bottom"},
    {1, MF_STRING, IDM_RUNPROGRAM, "&Run Program"},
    {1, MF_STRING, IDM_INFOBAR, "InfoBar Off"},
    {1, MF_POPUP, 0, "Exit"},
    {2, MF_STRING, IDM_EXITWINDOWS, "Exit Windows"},
    {2, MF_STRING, IDM_RESTARTWINDOWS, "Restart Windows"},
    {2, MF_STRING, IDM_REBOOT, "Reboot System"},
    {2, MF_STRING, IDM_EXIT, "Exit Kelvanto!"},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, IDM_HELP, "HELP!"},
    {1, MF_STRING, IDM_ABOUT, "&About Kelvanto!"},
};

// The count is computed from the array, so an added entry needs no other change.
constexpr MenuTemplate Menus[] = {
    {"KELVANTOMENU", KelvantoMenu, int(sizeof KelvantoMenu / sizeof KelvantoMenu[0])},
};

}  // namespace

// Returns a pointer into the constant table, valid for the whole run, or null for a null or
// unknown name.
const MenuTemplate* FindMenuTemplate(const char* name) {
  if (name == nullptr) return nullptr;
  for (const auto& menu : Menus) {
    if (::strcasecmp(menu.name, name) == 0) return &menu;
  }
  return nullptr;
}
