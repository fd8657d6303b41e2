// Bounded copies and formatting into the fixed text buffers and record fields. Limits count
// bytes, and a cut never falls inside a UTF-8 character; bytes that form no UTF-8 sequence (the
// ANSI text of old stores) count as characters of their own.
#pragma once

// Copies src into dst of dstSize bytes, cut to at most dstSize-1 bytes and never inside a UTF-8
// character; always terminated. Returns the length copied.
int CopyText(char* dst, int dstSize, const char* src);
// Bounded printf-style formatting (%s %d %i %u %c %x, widths such as %2d %02d) into dst, cut
// like CopyText. Returns the length.
int FormatText(char* dst, int dstSize, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Length of text cut to at most maxBytes without splitting a UTF-8 character.
int CutLength(const char* text, int maxBytes);
