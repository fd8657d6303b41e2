// The name of the user's icon theme, as the desktop sets it: through the X settings of a
// settings manager (Net/IconThemeName), else in GTK's settings files.
#pragma once

#include <string>

namespace icons {

// Net/IconThemeName of an _XSETTINGS_SETTINGS property's bytes; "" when it has none or the
// bytes are not such a property.
std::string IconThemeOfXSettings(const std::string& bytes);

// gtk-icon-theme-name of GTK's settings: $XDG_CONFIG_HOME (default ~/.config) gtk-3.0, then
// gtk-4.0 settings.ini, then ~/.gtkrc-2.0; "" when none names one. Arguments may be null.
std::string IconThemeOfGtkSettings(const char* home, const char* configHome);

}  // namespace icons
