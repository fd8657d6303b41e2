// The store file as this program last read or wrote it, so that a change another program made
// to it (a converter, an importer, a second bar) is taken up instead of being overwritten.
#pragma once

#include <memory>

#include "platform/win/kernel.h"
#include "platform/win/types.h"

// What the file held when this program read it or wrote it last: a copy of count bytes, or the
// buffer they were read into, kept as it is.
void RememberStoreBytes(const void* bytes, int count);
void RememberStoreBytes(std::unique_ptr<char[]> bytes, int count);
// Nothing is known of the file (no store, or one that may not be read).
void ForgetStoreBytes();
// True when the file reads whole and differs from what this program read or wrote last. A file
// that is missing, unreadable or shorter than its header is not another program's store. The
// file is read only when its stamp differs from the one it had when it last read the same, or
// that stamp was too young to tell.
bool StoreChangedElsewhere();
// A file's stamp tells nothing of writes within this time of its last change.
constexpr long long StoreStampSettleNs = 2000000000;
// Reads up to room bytes of the file at path; the number read, or (UINT)HFILE_ERROR when it
// cannot be opened or read.
using StoreReader = UINT (*)(const char* path, char* buffer, UINT room);
// How the check reads the file: OpenFile and _lread (ReadStoreFile), unless another is put in
// its place; null puts ReadStoreFile back.
void SetStoreReader(StoreReader reader);
// How the check takes the file's stamp: GetFileStamp, unless another is put in its place; null
// puts GetFileStamp back.
using StoreStamper = BOOL (*)(LPCSTR path, FILESTAMP* stamp);
void SetStoreStamper(StoreStamper stamper);
UINT ReadStoreFile(const char* path, char* buffer, UINT room);
// The program's way of taking a changed store up: load it, rebuild what shows it.
void SetStoreTakeUp(void (*takeUp)());
// Takes a store changed elsewhere up now; 1 when it did.
int TakeUpChangedStore();
