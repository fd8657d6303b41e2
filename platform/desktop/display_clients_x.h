// The X server's clients in use and the most it serves, through its X-Resource extension: what
// the GDI gauge shows on this host. The server is asked again only after a client came or went.
#pragma once

#include "platform/host/display_clients.h"

// Counts on FLTK's display connection; false without one or without the extension.
bool CountXClients(host::ClientCount& count);
