// The X extensions the bar uses once it shows: XInput 2 (the watch on Shift and Ctrl), XRes
// (the X server's clients, which the GDI gauge shows) and RECORD (which tells when they change).
// Their libraries come with a module of the programs' own (kv-x-extensions.so), opened the first
// time one of them is wanted, so the bar's start does not wait for the loader to map them.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/record.h>

struct XExtensionCalls {
  decltype(&XIQueryVersion) queryInputVersion;
  decltype(&XISelectEvents) selectInputEvents;
  decltype(&XResQueryExtension) queryResExtension;
  decltype(&XResQueryClients) queryResClients;
  decltype(&XRecordQueryVersion) queryRecordVersion;
  decltype(&XRecordAllocRange) allocRecordRange;
  decltype(&XRecordCreateContext) createRecordContext;
  decltype(&XRecordEnableContextAsync) enableRecordContextAsync;
  decltype(&XRecordProcessReplies) processRecordReplies;
  decltype(&XRecordFreeData) freeRecordData;
};

// The calls, from the module opened on the first call; null when it cannot be opened (then
// what needs them is left out, and this is said once on standard error).
const XExtensionCalls* XExtensions();

// The module's one entry: the table of the calls. Its name carries the version of the table.
inline constexpr const char* XExtensionsModule = "kv-x-extensions.so";
inline constexpr const char* XExtensionsEntry = "kv_x_extension_calls_1";
