/*
 * Decodes one UTF-8 sequence: the lead byte fixes the length and the top bits, each continuation
 * byte adds six more, and the value is checked last.
 */
#include "platform/host/utf8_sequence.h"

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// E2 82 AC gives 0x2, then 0x82, then 0x20AC, with length 3. code may be changed even when 0 is
// returned, so callers must go by the length.
int Utf8Sequence(const std::string& bytes, std::size_t at, unsigned& code) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  int length = 0;
  unsigned smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + std::size_t(length) > bytes.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(bytes[at + std::size_t(k)]);
    if (!IsContinuation(next)) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 AF decodes to 0x2F, below 0x800.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}
