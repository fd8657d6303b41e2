// Tells a window when watched folders have changed and then stayed quiet: a package's
// installation writes its files in a burst, and the window is to see it once, whole.
#pragma once

#include "platform/host/folder_watch.h"
#include "platform/win/types.h"

// After a change, how long the folders are to be quiet, and how long a steady stream of changes
// may put the message off at most.
constexpr double FolderQuietSeconds = 0.3;
constexpr double FolderMostWaitSeconds = 1.2;
// How soon the message is tried again while a popup or box is open, or the window answers 1.
constexpr double FolderRetrySeconds = 0.25;

// Sends message to window, from FLTK's wait, once the watch's folders have settled after a
// change; never while one of the view's popups or boxes is open. A window that answers 1 (it
// cannot follow now) is asked again shortly. The watch is read only when its descriptor is
// readable.
void SendWhenFoldersSettle(host::FolderWatch& watch, HWND window, UINT message);
