/*
 * Turns a PNG or SVG file into a square of RGBA pixels, not premultiplied, with the side asked
 * for. DecodeIcon reads the file and picks the decoder by the name's ending; a PNG is decoded at
 * its own size and then scaled by FitIcon, while an SVG is drawn at the target size straight away.
 * Each decoder calls its library through a table of function pointers filled once, on first use,
 * so a library that cannot be loaded makes only its own format fail.
 */
#include "platform/icons/icon_decode.h"

#include <dlfcn.h>
#include <librsvg/rsvg.h>
#include <png.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/host/bounded_read.h"

namespace icons {

namespace {

// Case does not matter, and a text that is nothing but the ending does not match.
bool EndsWith(const std::string& text, const char* end) {
  std::size_t length = std::char_traits<char>::length(end);
  return text.size() > length && ::strcasecmp(text.c_str() + text.size() - length, end) == 0;
}

// The headers give only the types; the address comes from dlsym, so the program does not need the
// library in order to start. A missing symbol leaves function null and ends the caller's && chain.
template <typename F>
bool Take(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(::dlsym(library, name));
  return function != nullptr;
}

// libpng's simplified reading, as the library found at run time offers it.
struct Png {
  decltype(&png_image_begin_read_from_memory) begin = nullptr;
  decltype(&png_image_finish_read) finish = nullptr;
  decltype(&png_image_free) free = nullptr;
  bool loaded = false;
};

// call_once lets threads ask at the same time, and a failed load is remembered, not tried again.
// The pointers may be used only when loaded is true, as a broken chain leaves the later ones null.
// The library is never closed, which keeps them valid.
const Png& LoadPng() {
  static Png png;
  static std::once_flag once;
  std::call_once(once, [] {
    void* library = ::dlopen("libpng16.so.16", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    png.loaded = Take(library, "png_image_begin_read_from_memory", png.begin) &&
                 Take(library, "png_image_finish_read", png.finish) &&
                 Take(library, "png_image_free", png.free);
  });
  return png;
}

bool DecodePng(const std::string& bytes, int size, IconPixels& out) {
  const Png& png = LoadPng();
  if (!png.loaded) return false;
  png_image image{};
  // libpng refuses an image whose version is not set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png.begin(&image, bytes.data(), bytes.size())) return false;
  // Only the header has been read so far, so an oversized image is turned away before memory is
  // taken for its pixels.
  if (image.width == 0 || image.height == 0 || image.width > MostIconSide ||
      image.height > MostIconSide) {
    png.free(&image);
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which counts the bytes by it: four for each
  // pixel here.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  // Row stride 0 means rows packed without gaps, as FitIcon expects them.
  if (!png.finish(&image, nullptr, rgba.data(), 0, nullptr)) {
    png.free(&image);
    return false;
  }
  out = FitIcon(rgba.data(), int(image.width), int(image.height), size);
  return true;
}

// librsvg and cairo, as the library found at run time offers them.
struct Rsvg {
  decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
  decltype(&rsvg_handle_render_document) renderDocument = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_error_free) freeError = nullptr;
  decltype(&cairo_image_surface_create) createSurface = nullptr;
  decltype(&cairo_image_surface_get_data) surfaceData = nullptr;
  decltype(&cairo_image_surface_get_stride) surfaceStride = nullptr;
  decltype(&cairo_surface_flush) flush = nullptr;
  decltype(&cairo_surface_destroy) destroySurface = nullptr;
  decltype(&cairo_create) createContext = nullptr;
  decltype(&cairo_destroy) destroyContext = nullptr;
  bool loaded = false;
};

const Rsvg& LoadRsvg() {
  static Rsvg rsvg;
  static std::once_flag once;
  std::call_once(once, [] {
    void* library = ::dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    // The cairo and GLib names are found through this handle too, since dlsym also searches the
    // libraries that librsvg depends on.
    rsvg.loaded = Take(library, "rsvg_handle_new_from_data", rsvg.newFromData) &&
                  Take(library, "rsvg_handle_render_document", rsvg.renderDocument) &&
                  Take(library, "g_object_unref", rsvg.unref) &&
                  Take(library, "g_error_free", rsvg.freeError) &&
                  Take(library, "cairo_image_surface_create", rsvg.createSurface) &&
                  Take(library, "cairo_image_surface_get_data", rsvg.surfaceData) &&
                  Take(library, "cairo_image_surface_get_stride", rsvg.surfaceStride) &&
                  Take(library, "cairo_surface_flush", rsvg.flush) &&
                  Take(library, "cairo_surface_destroy", rsvg.destroySurface) &&
                  Take(library, "cairo_create", rsvg.createContext) &&
                  Take(library, "cairo_destroy", rsvg.destroyContext);
  });
  return rsvg;
}

// Past the handle check there is one way out, so the context, surface and handle are released
// whether or not the drawing succeeded; out is written only when it did.
bool DecodeSvg(const std::string& bytes, int size, IconPixels& out) {
  const Rsvg& rsvg = LoadRsvg();
  if (!rsvg.loaded) return false;
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg.newFromData(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
  if (handle == nullptr) {
    if (error != nullptr) rsvg.freeError(error);
    return false;
  }
  cairo_surface_t* surface = rsvg.createSurface(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* context = rsvg.createContext(surface);
  RsvgRectangle viewport{0, 0, double(size), double(size)};
  bool drawn = rsvg.renderDocument(handle, context, &viewport, &error) != FALSE;
  if (error != nullptr) rsvg.freeError(error);
  rsvg.destroyContext(context);
  // Drawing still pending must reach the pixel memory before it is read.
  rsvg.flush(surface);
  if (drawn) {
    const unsigned char* data = rsvg.surfaceData(surface);
    int stride = rsvg.surfaceStride(surface);
    out.size = size;
    out.rgba.assign(std::size_t(size) * size * 4, 0);
    // Cairo's pixels are premultiplied words in the machine's order.
    for (int y = 0; y < size; ++y) {
      // Cairo chooses the stride, in bytes, so rows are found by it and not by the width.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
      for (int x = 0; x < size; ++x) {
        std::uint32_t pixel = row[x];
        unsigned a = pixel >> 24;
        std::uint8_t* to = &out.rgba[(std::size_t(y) * size + x) * 4];
        // A clear pixel stays at the zeros assigned above, and the divisions below never see a
        // zero alpha.
        if (a == 0) continue;
        // Undoes the premultiplying: red 64 with alpha 128 becomes 64 * 255 / 128 = 127. The limit
        // keeps a channel larger than its alpha from wrapping in the byte.
        to[0] = std::uint8_t(std::min(255u, ((pixel >> 16) & 0xFF) * 255 / a));
        to[1] = std::uint8_t(std::min(255u, ((pixel >> 8) & 0xFF) * 255 / a));
        to[2] = std::uint8_t(std::min(255u, (pixel & 0xFF) * 255 / a));
        to[3] = std::uint8_t(a);
      }
    }
  }
  rsvg.destroySurface(surface);
  rsvg.unref(handle);
  return drawn;
}

}  // namespace

// Scales by area: each target pixel averages the source pixels its rectangle covers, weighted by
// the part covered. The longer side fills the square and the shorter is centred over a clear
// background. A 64x32 source at size 16 is drawn 16x8 with top 4, each pixel averaging 4x4 source
// pixels.
IconPixels FitIcon(const std::uint8_t* rgba, int width, int height, int size) {
  IconPixels out;
  out.size = size;
  out.rgba.assign(std::size_t(size) * size * 4, 0);
  if (width <= 0 || height <= 0 || size <= 0) return out;
  double scale = double(size) / std::max(width, height);
  // A very thin image keeps at least one pixel: 256x1 at size 16 would otherwise round to height 0
  // and make the step a division by zero.
  int drawnWidth = std::max(1, int(std::lround(width * scale)));
  int drawnHeight = std::max(1, int(std::lround(height * scale)));
  int left = (size - drawnWidth) / 2, top = (size - drawnHeight) / 2;
  double stepX = double(width) / drawnWidth, stepY = double(height) / drawnHeight;
  for (int ty = 0; ty < drawnHeight; ++ty) {
    double y0 = ty * stepY, y1 = y0 + stepY;
    for (int tx = 0; tx < drawnWidth; ++tx) {
      double x0 = tx * stepX, x1 = x0 + stepX;
      double sum[4] = {0, 0, 0, 0}, area = 0;
      // The end is held to the source height because rounding in y1 may reach just past the last
      // row.
      for (int sy = int(y0); sy < std::min(height, int(std::ceil(y1))); ++sy) {
        double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
        for (int sx = int(x0); sx < std::min(width, int(std::ceil(x1))); ++sx) {
          double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
          const std::uint8_t* p = rgba + (std::size_t(sy) * width + sx) * 4;
          // Colours count by their alpha, so the hidden colour of clear pixels does not bleed into
          // the edges. Half opaque red and half clear gives red 255 with alpha 128, not a darker
          // red.
          double alpha = p[3] / 255.0 * w;
          sum[0] += p[0] * alpha;
          sum[1] += p[1] * alpha;
          sum[2] += p[2] * alpha;
          sum[3] += alpha;
          area += w;
        }
      }
      std::uint8_t* to = &out.rgba[(std::size_t(ty + top) * size + tx + left) * 4];
      // Nothing visible was covered: the pixel stays clear, and there is no weight to divide by.
      if (sum[3] <= 0 || area <= 0) continue;
      for (int c = 0; c < 3; ++c) to[c] = std::uint8_t(std::lround(sum[c] / sum[3]));
      to[3] = std::uint8_t(std::lround(255.0 * sum[3] / area));
    }
  }
  return out;
}

// On false, out is left as it was. The ending alone picks the decoder, so a PNG named .svg is
// handed to librsvg; a name with neither ending fails.
bool DecodeIcon(const std::string& file, int size, IconPixels& out) {
  // Checked before the file is read, as both decoders size their buffers by it.
  if (size <= 0 || size > MostIconSide) return false;
  std::string bytes;
  if (host::ReadRegularFile(file, MostIconFileBytes, bytes) != host::FileRead::Read) return false;
  if (EndsWith(file, ".png")) return DecodePng(bytes, size, out);
  if (EndsWith(file, ".svg")) return DecodeSvg(bytes, size, out);
  return false;
}

}  // namespace icons
