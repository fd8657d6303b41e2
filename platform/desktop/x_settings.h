// The X settings a desktop's settings manager publishes (the XSETTINGS protocol): the bytes of
// its property, for the settings' readers to take apart.
#pragma once

#include <X11/Xlib.h>

#include <string>

// The _XSETTINGS_SETTINGS property of the screen's settings manager; "" when none runs.
std::string XSettingsOfScreen(Display* display, int screen);
