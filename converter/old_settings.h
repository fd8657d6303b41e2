// Reading the previous version's settings file into the store tables.
#pragma once

// The old settings file, always named without a directory.
constexpr char OldSettingsFile[] = "KELVANTO.INI";

// Number of item records made so far.
extern int EntryCount;

// Reads the startup lines and the menus, and each menu's entries, into the store tables.
void ReadOldSettings();
// Reads the entries of the menu in slot s from the section named title; 0 when a record could
// not be allocated, so that no more entries are converted.
int ReadMenuEntries(int s, const char* title);
