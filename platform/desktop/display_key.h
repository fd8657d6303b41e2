// The name of a display as one word for a file name: every spelling of one display gives the
// same word, so one lock serves them all.
#pragma once

#include <string>

// "host" and the display number, the screen left out: ":1", ":1.0" and "unix:1" give "1",
// "pc7:1.0" gives "pc7_1", ":0334" gives "334" as ":334" does. Characters a file name should not
// hold become '_'.
std::string DisplayLockKey(const std::string& displayName);
