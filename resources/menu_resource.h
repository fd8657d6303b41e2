// Menu resources: a flat list of entries, each with its nesting level (0 = a title on the bar).
#pragma once

#include "platform/win/types.h"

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
