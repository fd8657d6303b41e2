// FLTK's double-buffered windows draw into a pixmap and copy it, instead of through the X
// server's double-buffer extension: before the first drawing, FLTK would ask the server which
// visuals that extension serves, a round trip with a long reply, and a pixmap shows the same.
// kvmain is linked so that FLTK's XdbeQueryExtension comes here (--wrap=XdbeQueryExtension).
#include <X11/Xlib.h>

extern "C" Status __wrap_XdbeQueryExtension(Display*, int*, int*) {
  return 0;
}
