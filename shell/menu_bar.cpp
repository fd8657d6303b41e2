/*
 * Turns the menu and item tables into popups on the bar and takes them off again. Building goes
 * slot by slot, counts what it places and adds up title widths, against which a dropped file's
 * position is later compared. Taking titles off needs the MenuCount of the last build, since a new
 * build starts it at zero.
 */
#include "shell/menu_bar.h"

#include <cstring>

#include "platform/win/gdi.h"
#include "platform/win/shell.h"
#include "platform/win/user.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "values/program_values.h"

int MenuTitleWidth(HWND window, const char* text) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  int width = LOWORD(GetTextExtent(dc, text, int(std::strlen(text))));
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return width + 16;
}

int BuildMenuBar() {
  int x = CommandTitleWidth;
  MenuTable[0].xLeft = std::int16_t(x);
  ItemCount = 0;
  MenuCount = 0;

  for (int slot = 0; slot < MenuSlots; ++slot) {
    if (MenuTable[slot].bInUse == 0) continue;

    HMENU popup = CreateMenu();
    if (popup == 0) return 0;

    MenuTable[slot].hMenu = popup;
    ++MenuCount;

    for (int index = 0; index < ItemSlots; ++index) {
      const ITEMREC* item = ItemTable[index].get();
      if (item == nullptr || item->bInUse == 0 || item->bMenu != slot) continue;
      // The table index serves as the command id, so a choice leads straight back to its record.
      AppendMenu(popup, MF_STRING, UINT(index), item->szName);
      // The program's icon in front of the name; it is found and read later, off this path.
      HICON icon = ExtractIcon(hInst, item->szCommand, 0);
      if (icon != 0) SetMenuItemBitmaps(popup, UINT(index), MF_BYCOMMAND, icon, icon);
      ++ItemCount;
    }

    InsertMenu(hMenuBar, UINT(MenuCount + 2), MF_BYPOSITION | MF_POPUP, popup,
               MenuTable[slot].szName);

    x += MenuTitleWidth(hMainWnd, MenuTable[slot].szName);
    // With "K!" 30 pixels wide and a first title of 56, xRight is 86, where the next slot begins.
    MenuTable[slot].xRight = std::int16_t(x);
    if (slot < MenuSlots - 1) MenuTable[slot + 1].xLeft = std::int16_t(x);
  }

  DrawMenuBar(hMainWnd);
  return 1;
}

void DestroyMenuBar(int n) {
  // Each deletion moves the following title into position 1.
  for (int k = 0; k < n; ++k) DeleteMenu(hMenuBar, 1, MF_BYPOSITION);
}
