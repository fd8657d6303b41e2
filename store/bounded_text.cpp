#include "store/bounded_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Bytes the sequence led by c needs; 1 for ASCII and for bytes that lead no sequence.
int NeededLength(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 1;
}

// Length of text cut to at most maxBytes at a character boundary. When cutShort is set the text
// ends where an earlier cut made it end, so a sequence that runs into its end lost its tail to
// that cut and is dropped whole.
int Cut(const char* text, int maxBytes, bool cutShort) {
  int pos = 0;
  while (text[pos] != '\0') {
    const auto* at = reinterpret_cast<const unsigned char*>(text + pos);
    int needed = NeededLength(at[0]);
    int length = 1;
    while (length < needed && IsContinuation(at[length])) ++length;
    if (length < needed) {
      if (cutShort && at[length] == '\0') break;
      length = 1;  // a broken sequence: its lead byte stands alone
    }
    if (pos + length > maxBytes) break;
    pos += length;
  }
  return pos;
}

}  // namespace

int CutLength(const char* text, int maxBytes) {
  if (text == nullptr || maxBytes <= 0) return 0;
  return Cut(text, maxBytes, false);
}

int CopyText(char* dst, int dstSize, const char* src) {
  if (dst == nullptr || dstSize <= 0) return 0;
  int n = CutLength(src, dstSize - 1);
  if (n > 0) std::memmove(dst, src, std::size_t(n));
  dst[n] = '\0';
  return n;
}

int FormatText(char* dst, int dstSize, const char* format, ...) {
  if (dst == nullptr || dstSize <= 0) return 0;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int full = std::vsnprintf(dst, std::size_t(dstSize), format, args);
  va_end(args);
  int n = full;
  if (full < 0) {
    dst[0] = '\0';
    n = 0;
  } else if (full >= dstSize) {
    // The cut must see the bytes behind it to know whether a character goes on there.
    std::unique_ptr<char[]> whole(new (std::nothrow) char[std::size_t(full) + 1]);
    if (whole != nullptr &&
        std::vsnprintf(whole.get(), std::size_t(full) + 1, format, again) >= 0) {
      n = CopyText(dst, dstSize, whole.get());
    } else {
      n = Cut(dst, dstSize - 1, true);
      dst[n] = '\0';
    }
  }
  va_end(again);
  return n;
}
