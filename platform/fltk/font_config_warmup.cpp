#include "platform/fltk/font_config_warmup.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// Joined by the first font or, when the program ends before any, on the way out.
struct Warmup {
  std::thread reader;
  ~Warmup() {
    if (reader.joinable()) reader.join();
  }
};

Warmup& TheWarmup() {
  static Warmup warmup;
  return warmup;
}

}  // namespace

void StartFontConfigWarmup() {
  Warmup& warmup = TheWarmup();
  if (!warmup.reader.joinable()) warmup.reader = std::thread([] { FcInit(); });
}

void AwaitFontConfig() {
  Warmup& warmup = TheWarmup();
  if (warmup.reader.joinable()) warmup.reader.join();
}
