// The resources a program brings with it, in the forms the platform reads them: dialog
// templates, menu templates, bitmaps and the help text. The program defines the lookups below
// over its own tables; the platform finds them at link time, as it finds every other call.
#pragma once

#include "platform/win/types.h"

// ---- dialog templates ----
// The dialog's frame and its controls in template order (which is the tab order), positions and
// sizes in dialog units.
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

// ---- menu templates ----
// A flat list of entries, each with its nesting level (0 = a title on the bar).
struct MenuTemplateEntry {
  int level;
  UINT flags;  // MF_POPUP opens the entries of the next level; MF_SEPARATOR
  UINT id;
  const char* text;
};

struct MenuTemplate {
  const char* name;
  const MenuTemplateEntry* entries;
  int count;
};

// The menu resource of that name, without regard to case; null when there is none.
const MenuTemplate* FindMenuTemplate(const char* name);

// ---- bitmaps ----
// The bytes of a BMP file, as LoadBitmap finds them by name.
struct BitmapResource {
  const unsigned char* bytes;
  unsigned size;
};

// The bitmap resource of that name, without regard to case; null when there is none.
const BitmapResource* FindBitmapResource(const char* name);

// ---- help ----
// The help text shown for WinHelp: HTML with an anchor for the index ("index") and one per
// context number ("context-2", "context-95").
const char* HelpHtml();
