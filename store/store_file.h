// Reading and writing KELVANTO.STP in the program's directory.
#pragma once

// Reads the store file into the tables, or creates it with the defaults when it cannot be
// opened for reading and writing.
void LoadStore();
// Drops removed slots and records, sorts the items when asked, and rewrites the file in place.
void SaveStore();
// Fills the settings and slot types a newly created store starts with.
void SetStoreDefaults();
// The part of them that a converted store starts with too: InfoBar and percent on, no warning
// point, the standard gauge types, the reserved words cleared.
void SetNewStoreSettings();
