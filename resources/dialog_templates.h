// Dialog templates: the dialog's frame and its controls in template order (which is the tab
// order), positions and sizes in dialog units.
#pragma once

#include "platform/win/dialogs.h"

struct DialogControlTemplate {
  int id;                 // -1 for controls the program never addresses
  const char* className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX"
  const char* text;
  int x, y, width, height;
  DWORD style;  // WS_CHILD and WS_VISIBLE included where the control starts visible
};

struct DialogTemplate {
  const char* name;
  const char* caption;
  DWORD style;
  int x, y, width, height;
  const char* fontName;
  int pointSize;
  const DialogControlTemplate* controls;
  int count;
};

// The dialog resource of that name, without regard to case; null when there is none.
const DialogTemplate* FindDialogTemplate(const char* name);
