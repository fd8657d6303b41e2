// A window is asked to close by the window manager's WM_PROTOCOLS message alone. The view
// library takes any client message that carries WM_DELETE_WINDOW for such a request, so any
// client could close the bar with a message of some other type; those are dropped here.
#pragma once

// Drops client messages of another type that carry WM_DELETE_WINDOW. Call once the display is
// open.
void InstallCloseMessageFilter();
