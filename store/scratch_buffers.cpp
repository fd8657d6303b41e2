/*
 * Shared globals that carry values from the dialogs to the editing operations, with one function
 * that puts them all back to their starting state.
 */
#include "store/scratch_buffers.h"

#include <cstring>

char EditMenuName[40];
char EditItemName[40];
char EditWorkDir[100];
char EditProgram[128];
char EditCommand[128];
int EditMode;
int CurItem;
int CurMenu;
int ChosenShow;
char PresetProgram[256];
char PresetStartup[258];
// Starts at -1 because 0 is a valid slot.
int EditMenuSlot = -1;

void ResetScratchBuffers() {
  std::memset(EditMenuName, 0, sizeof EditMenuName);
  std::memset(EditItemName, 0, sizeof EditItemName);
  std::memset(EditWorkDir, 0, sizeof EditWorkDir);
  std::memset(EditProgram, 0, sizeof EditProgram);
  std::memset(EditCommand, 0, sizeof EditCommand);
  EditMode = 0;
  CurItem = 0;
  CurMenu = 0;
  ChosenShow = 0;
  std::memset(PresetProgram, 0, sizeof PresetProgram);
  std::memset(PresetStartup, 0, sizeof PresetStartup);
  EditMenuSlot = -1;
}
