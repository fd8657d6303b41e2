// fontconfig reads its whole configuration and font cache the first time a font is asked for,
// several milliseconds the bar would otherwise wait for before its first drawing. Started on a
// thread of its own as soon as the display is open, that reading overlaps the rest of the
// display's set-up; the first font waits for it to end. (Started before the display is opened, it
// often makes the connection itself several times slower.) Only fontconfig runs on that thread,
// never Xlib, Xft or FLTK.
#pragma once

// Starts the reading; once, before anything else asks fontconfig for a font.
void StartFontConfigWarmup();
// Waits until the reading has ended (at once when it was never started or has ended before).
void AwaitFontConfig();
