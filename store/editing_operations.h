// Every change to the menus and items: each operation changes the tables through ChangeMenus
// and ends in the rebuild cycle, so that file, tables and bar agree afterwards and the item ids are
// fresh. Inputs come from the scratch buffers (store/scratch_buffers.h). A menu is the slot
// EditMenuSlot when a list dialog chose one, else the first slot whose title is EditMenuName;
// the operations that read EditMenuSlot set it back to -1.
#pragma once

#include "store/store_change.h"

// Makes the change through ChangeStore, then takes the user popups off the bar, reloads the
// saved store and builds the bar again. 0 when the change was refused or a popup could not be
// created, else 1.
int ChangeMenus(const StoreEdit& edit);
// A menu titled EditMenuName in the first free slot; 0 when refused (nine menus, or no popup
// can be made), else the result of RebuildMenus.
int AddMenu();
// The chosen menu takes the title EditItemName.
void RenameMenu();
// The chosen menu and its items are removed; the later menus move down one slot.
void RemoveMenu();
// A new item with this command line, EditItemName, EditWorkDir and ChosenShow in the chosen menu
// in use; with confirm set the user is asked first. 0 when refused, cancelled or no menu
// matches, else the result of RebuildMenus.
int AddItem(const char* command, int confirm);
// Marks the record at this ItemTable index removed; the result of RebuildMenus.
int RemoveItem(int index);
