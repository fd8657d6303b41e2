// FLTK's double-buffered windows draw into a pixmap and copy it, instead of through the X
// server's double-buffer extension: before the first drawing, FLTK would ask the server which
// visuals that extension serves, a round trip with a long reply, and a pixmap shows the same.
// kvmain defines XdbeQueryExtension itself and exports it, so the shared FLTK's probe comes here
// instead of reaching libXext: the extension is never there.
#include <X11/Xlib.h>
#include <X11/extensions/Xdbe.h>

Status XdbeQueryExtension(Display*, int*, int*) {
  return 0;
}
