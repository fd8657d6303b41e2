// The key that opens the bar's first menu from anywhere on the desktop: Alt+F1, or what
// KELVANTO_MENU_KEY names ("Ctrl+Alt+K", "Super+space"; modifiers Shift, Ctrl, Alt, Super, then
// an X key name). Where another program holds the key, the bar goes on without it.
#pragma once

// Grabs the key on the root window and calls onPress from the event loop when it is pressed.
void GrabMenuHotkey(void (*onPress)());
