// The main categories of the desktop menus, each with the title of its menu on the bar, in the
// order the menus are made; a last menu takes the entries of none of them.
#pragma once

#include <string>
#include <vector>

constexpr int MenuKinds = 12;
constexpr int OtherMenu = MenuKinds - 1;

// The title of menu kind k: "Multimedia", "Development", ..., "Accessories", "Other".
const char* MenuTitle(int kind);
// The menu kind of the first main category the list names, else OtherMenu.
int MenuKindOf(const std::vector<std::string>& categories);
