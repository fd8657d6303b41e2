// The bitmaps of kvmain: ZULFACE, the About box's picture.
#include <strings.h>

#include "platform/win/resources.h"

// Compiled in from zulface.bmp by the build.
extern const unsigned char ZulfaceBmp[];
extern const unsigned ZulfaceBmpSize;

namespace {

struct NamedBitmap {
  const char* name;
  BitmapResource bitmap;
};

}  // namespace

const BitmapResource* FindBitmapResource(const char* name) {
  // Filled at the first call, so a caller during static start-up finds the sizes set.
  static const NamedBitmap Bitmaps[] = {
      {"ZULFACE", {ZulfaceBmp, ZulfaceBmpSize}},
  };
  if (name == nullptr) return nullptr;
  for (const auto& entry : Bitmaps) {
    if (::strcasecmp(entry.name, name) == 0) return &entry.bitmap;
  }
  return nullptr;
}
