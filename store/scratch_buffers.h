// The values the dialogs fill and the editing operations and commands read. They keep their last
// contents between operations; the dialogs fill them anew each time.
#pragma once

extern char EditMenuName[40];  // a menu title: the new one, or the menu chosen in a dialog
extern char EditItemName[40];  // an item name, or a menu's new title
extern char EditWorkDir[100];  // work path of a new item
extern char EditProgram[128];  // command line typed in the item dialog
extern char EditCommand[128];  // command line handed to AddItem and EditItem
extern int EditMode;           // 1 while the item dialog edits an existing item
extern int CurItem;            // ItemTable index of the item in the dialog
extern int CurMenu;            // MenuTable slot preselected in the item dialog's menu list
extern int ChosenShow;         // window state chosen in the item dialog: 0, 1 or 2
extern char PresetProgram[256];
extern char PresetStartup[258];
// The MenuTable slot chosen in a menu list, so that a title too long for EditMenuName, or the
// second of two equal titles, still names its menu; -1 when the menu was typed or none was
// chosen.
extern int EditMenuSlot;

// Empties every buffer; EditMenuSlot -1.
void ResetScratchBuffers();
