// The module's side of x_extensions.h: the table of the extensions' calls, linked against their
// shared libraries.
#include "platform/desktop/x_extensions.h"

extern "C" const XExtensionCalls kv_x_extension_calls_1{
    &XIQueryVersion,        &XISelectEvents,    &XResQueryExtension,   &XResQueryClients,
    &XRecordQueryVersion,   &XRecordAllocRange, &XRecordCreateContext, &XRecordEnableContextAsync,
    &XRecordProcessReplies, &XRecordFreeData};
