// Every change to the menus and items: each operation changes the tables through ChangeMenus
// and ends in RebuildMenus, so that file, tables and bar agree afterwards and the item ids are
// fresh. Inputs come from the scratch buffers (store/scratch_buffers.h). A menu is the slot
// EditMenuSlot when a list dialog chose one, else the first slot whose title is EditMenuName;
// the operations that read EditMenuSlot set it back to -1.
#pragma once

#include "store/store_change.h"

// The rebuild cycle after a save: takes the user popups off the bar, reloads the saved store and
// builds the bar again. With saved false (the save failed, or waits for the lock) the tables are
// not reloaded, since the file does not hold them. 1 when the bar was rebuilt, 0 when a popup
// could not be created.
int RebuildMenus(bool saved = true);
// The one entry for a change of menus or items: makes it through ChangeStore (take a changed
// store up, edit, save), then runs RebuildMenus. 0 when the change was refused, else the result
// of RebuildMenus.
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
