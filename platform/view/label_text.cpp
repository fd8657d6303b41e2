/*
 * Copies a label text byte by byte, doubling '@' and, in PlainLabel alone, '&': "a@b" becomes
 * "a@@b", and a null text gives an empty label.
 */
#include "platform/view/label_text.h"

namespace {

std::string Doubled(const char* text, bool ampersands) {
  std::string label;
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
    label += *c;
    if (*c == '@' || (ampersands && *c == '&')) label += *c;
  }
  return label;
}

}  // namespace

std::string MenuLabel(const char* text) {
  return Doubled(text, false);
}
std::string PlainLabel(const char* text) {
  return Doubled(text, true);
}
std::string SymbolFreeLabel(const char* text) {
  return Doubled(text, false);
}
