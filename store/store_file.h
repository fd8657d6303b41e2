// Reading and writing KELVANTO.STP in the program's directory.
#pragma once

// Reads the store file into the tables, or runs on the defaults: when the file is missing or too
// short for its header it is made again with them; when it is there but may not be read or
// written it is left alone. With no ProgramDir nothing is read or written.
void LoadStore();
// Drops removed slots and records, sorts the items when asked, and writes the file anew beside
// the old one, which it then replaces. A failure leaves the old file as it was and is reported
// once (save_report.h); a store that may not be written is left alone without a word. A store
// another program changed since this one read or wrote it is not written over: that is a failed
// save (changes go through ChangeStore, which takes such a store up first). 1 when the file now
// holds the tables, 0 when nothing was written. The store's lock (store_lock.h) is held across
// that look and the rename; when another program holds it past the wait, nothing is written
// and the save is pending (StoreSavePending), to be made again (RetryPendingSave).
int SaveStore();
// True after a save that found the lock held by another program, until the next save.
bool StoreSavePending();
// The DOS path of the program's store; false when there is no ProgramDir.
bool GetStorePath(char* path, int size);
enum class StoreFileRead { Read, Missing, Short, Unreadable };

// Reads the store file at path (a DOS path) into the tables, as LoadStore does, but only reads:
// a missing, short or unreadable file leaves the tables on the defaults and is neither made nor
// changed.
StoreFileRead ReadStoreFile(const char* path);
// What SaveStore does, for the store file at path (a DOS path) instead of the program's, but
// with no look for another program's change (the caller's, under its own StoreLock); when the
// lock stays held by another program, nothing is written.
int SaveStoreTo(const char* path);
// Fills the settings and slot types a newly created store starts with.
void SetStoreDefaults();
// The part of them that a converted store starts with too: InfoBar and percent on, no warning
// point, the standard gauge types, the reserved words cleared.
void SetNewStoreSettings();
