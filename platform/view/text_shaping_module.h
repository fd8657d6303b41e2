// Opens the shaping module (text_shaping.h) the first time a text needs it.
#pragma once

#include "platform/view/text_shaping.h"

// The module's shaper, opened on the first call; nullptr when no module can be opened (then
// each text is drawn as FLTK draws it, and this is said once on standard error).
textshaping::Shaper* TextShaper();
