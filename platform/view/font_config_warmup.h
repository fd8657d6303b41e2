// fontconfig reads its whole configuration and font cache the first time a font is asked for,
// several milliseconds the bar would otherwise wait for before its first drawing. Started on a
// thread of its own first thing in kvmain, that reading overlaps the display's set-up; the first
// font waits for it to end. (The two slow each other down, the connection most, but together
// they end sooner than with the reading started once the display is open.) Only fontconfig runs
// on that thread, never Xlib, Xft or FLTK.
#pragma once

// Starts the reading; once, before anything else asks fontconfig for a font.
void StartFontConfigWarmup();
// Waits until the reading has ended (at once when it was never started or has ended before).
void AwaitFontConfig();
