// Bitmap resources: the bytes of a BMP file, as LoadBitmap finds them by name.
#pragma once

struct BitmapResource {
  const unsigned char* bytes;
  unsigned size;
};

// The bitmap resource of that name, without regard to case; null when there is none.
const BitmapResource* FindBitmapResource(const char* name);
