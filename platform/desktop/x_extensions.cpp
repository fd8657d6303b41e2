/*
 * A function-local static keeps the first lookup's result, null included, so a failed open is not
 * tried again.
 */
#include "platform/desktop/x_extensions.h"

#include "platform/host/private_module.h"

const XExtensionCalls* XExtensions() {
  static const auto* calls = static_cast<const XExtensionCalls*>(host::PrivateModuleEntry(
      XExtensionsModule, XExtensionsEntry,
      "the watch on Shift and Ctrl and the display's client count are left out"));
  return calls;
}
