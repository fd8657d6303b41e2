// The titles of the import's menus in the user's language. The system's translations of the
// main categories are the .directory files under desktop-directories of the data directories
// (Debian's lxmenu-data ships them); without a translation a menu keeps its English title.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "importer/main_categories.h"

struct MenuTitles {
  // The title a new menu of each kind gets: the translation, else the English title. An '&' of
  // a translation is doubled, so that it shows as itself and makes no mnemonic.
  std::array<std::string, MenuKinds> shown;
  // Every spelling of each kind's title the system knows, in any language, as stored.
  std::array<std::vector<std::string>, MenuKinds> spellings;

  // Whether a menu's title is kind's, under either spelling: a change of language finds the
  // menu that is there instead of making a second one.
  bool Names(int kind, const char* title) const;
  // The kind whose title this is, under either spelling; -1 for a menu the user made.
  int KindTitled(const char* title) const;
};

// The titles for a messages locale (de_DE.UTF-8) from the desktop-directories folders of these
// data directories, the first that has a kind's file deciding.
MenuTitles MenuTitlesFrom(const std::vector<std::string>& dataDirs, const std::string& locale);
// The same for the user's data directories and language.
MenuTitles UsersMenuTitles();
