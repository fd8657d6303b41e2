/*
 * Maps the style bits of a message box to its buttons, close answer and icon mark, and wraps its
 * text. The type and icon fields are masked out separately, so unrelated style bits do not disturb
 * the choice. WrapText splits the text at line feeds and passes each piece to WrapParagraph, which
 * appends to one shared list of lines. Widths come only from the caller's measure function, so
 * nothing here depends on a font or a display.
 */
#include "platform/window/message_box_rules.h"

namespace wincore {

std::vector<BoxButton> MessageBoxButtons(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
    case MB_YESNO:
      return {{"&Yes", IDYES}, {"&No", IDNO}};
    case MB_RETRYCANCEL:
      return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
    default:
      return {{"OK", IDOK}};
  }
}

int FirstButtonOf(UINT style) {
  return MessageBoxButtons(style).front().id;
}

int CloseAnswerOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OK:
      return IDOK;
    case MB_YESNO:
    // These boxes have no button that means the same as closing.
    case MB_ABORTRETRYIGNORE:
      return 0;
    default:
      return IDCANCEL;
  }
}

char IconMarkOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return 'X';
    case MB_ICONQUESTION:
      return '?';
    case MB_ICONEXCLAMATION:
      return '!';
    case MB_ICONASTERISK:
      return 'i';
    default:
      return 0;
  }
}

namespace {

// Appends one paragraph (no line feeds) in lines of at most width.
void WrapParagraph(const std::string& paragraph, int width,
                   const std::function<int(const std::string&)>& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    std::size_t blank = paragraph.find(' ', at);
    std::string word =
        paragraph.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    at = blank == std::string::npos ? paragraph.size() : blank + 1;
    // Two blanks in a row give an empty word, which keeps the double spacing within a line; blanks
    // at the start of a line vanish.
    std::string joined = line.empty() ? word : line + " " + word;
    if (measure(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word wider than a line is cut where the line is full, never inside a UTF-8 character.
    while (measure(word) > width) {
      // Starting at one byte makes each piece take something off the word, even if a single
      // character is too wide. With a width of 10 and characters of 4, "abcde" becomes "ab", "cd"
      // and "e".
      std::size_t cut = 1;
      while (cut < word.size()) {
        std::size_t next = cut + 1;
        while (next < word.size() && (word[next] & 0xC0) == 0x80) ++next;
        if (measure(word.substr(0, next)) > width) break;
        cut = next;
      }
      while (cut < word.size() && (word[cut] & 0xC0) == 0x80) ++cut;
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    // The rest of a cut word stays open, so following words can join it.
    line = word;
  }
  // Pushed even when empty: this keeps blank lines, and gives empty text one line.
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // A line feed at the very end leads to one more round with an empty piece, so "a\n" gives two
  // lines.
  for (;;) {
    std::size_t feed = text.find('\n', at);
    WrapParagraph(text.substr(at, feed == std::string::npos ? std::string::npos : feed - at), width,
                  measure, lines);
    if (feed == std::string::npos) break;
    at = feed + 1;
  }
  return lines;
}

}  // namespace wincore
