#include "platform/desktop/display_clients_x.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <FL/x.H>
#include <bit>

#include "platform/desktop/client_change_watch.h"
#include "platform/desktop/x_extensions.h"

namespace {

// Bits of a resource id: the low ones number a client's resources, the ones above them up to
// bit 29 number the client. A client's resource mask thus tells how many clients the server
// can hold (256 unless started with -maxclients).
constexpr int ResourceIdBits = 29;

}  // namespace

bool CountXClients(host::ClientCount& count) {
  if (fl_display == nullptr) return false;
  // The count stands until a client comes or goes.
  static host::ClientCount last;
  static bool counted = false;
  bool watching = clientwatch::Start();
  bool changed = clientwatch::TakeChange();
  if (watching && counted && !changed) {
    count = last;
    return true;
  }
  counted = false;

  static int hasExtension = -1;
  if (hasExtension < 0) {
    int event = 0, error = 0;
    hasExtension =
        XExtensions() != nullptr && XExtensions()->queryResExtension(fl_display, &event, &error)
            ? 1
            : 0;
  }
  if (hasExtension == 0) return false;

  int clients = 0;
  XResClient* list = nullptr;
  if (XExtensions()->queryResClients(fl_display, &clients, &list) == 0) return false;
  unsigned long mask = clients > 0 ? list[0].resource_mask : 0;
  if (list != nullptr) XFree(list);
  int clientBits = ResourceIdBits - std::popcount(mask);
  int own = clientwatch::OwnConnections();
  if (clients <= own || clientBits <= 0 || clientBits >= 32) return false;
  count.inUse = std::uint64_t(clients - own);
  count.limit = std::uint64_t(1) << clientBits;
  last = count;
  counted = true;
  return true;
}
