/*
 * Copies text into a printable form in one walk: printable ASCII as it is, accepted longer UTF-8
 * sequences whole, and the rest escaped byte by byte.
 */
#include "platform/host/shown_text.h"

#include <cstdio>

#include "platform/host/utf8_sequence.h"

namespace {

void AppendHex(std::string& out, unsigned char byte) {
  // Four characters and the terminator fill the array exactly.
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  out += text;
}

}  // namespace

std::string ShownText(const std::string& bytes) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += char(byte);
      continue;
    }
    unsigned code = 0;
    int length = byte >= 0x80 ? Utf8Sequence(bytes, at, code) : 0;
    // Code points 0x80 to 0x9F are the C1 controls, so the bytes C2 9B come out as \xC2\x9B.
    if (length > 0 && code >= 0xA0) {
      out.append(bytes, at, std::size_t(length));
      // The loop's own step adds the last one.
      at += std::size_t(length - 1);
    } else {
      // A control, a C1 control (each of its bytes), or a byte of no sequence.
      const std::size_t count = length > 0 ? std::size_t(length) : 1;
      for (std::size_t k = 0; k < count; ++k) {
        AppendHex(out, static_cast<unsigned char>(bytes[at + k]));
      }
      at += count - 1;
    }
  }
  return out;
}
