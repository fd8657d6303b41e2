// The store file as this program last read or wrote it, so that a change another program made
// to it (a converter, an importer, a second bar) is taken up instead of being overwritten.
#pragma once

// What the file held when this program read it or wrote it last.
void RememberStoreBytes(const void* bytes, int count);
// Nothing is known of the file (no store, or one that may not be read).
void ForgetStoreBytes();
// True when the file reads whole and differs from what this program read or wrote last. A file
// that is missing, unreadable or shorter than its header is not another program's store.
bool StoreChangedElsewhere();
// The program's way of taking a changed store up: load it, rebuild what shows it.
void SetStoreTakeUp(void (*takeUp)());
// Takes a store changed elsewhere up now; 1 when it did.
int TakeUpChangedStore();
