/*
 * Splits a line in one pass that tracks two states, inside a word and inside quotes, then maps
 * single words to host paths on request.
 */
#include "platform/host/command_words.h"

#include "platform/host/drive_map.h"

namespace host {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// C:file has no slash after the colon and fails here, so HostArgument leaves it as written.
bool IsAbsoluteDosPath(const std::string& word) {
  return word.size() >= 3 && IsAsciiLetter(word[0]) && word[1] == ':' &&
         (word[2] == '\\' || word[2] == '/');
}

}  // namespace

std::vector<Word> SplitCommandLine(const char* line) {
  std::vector<Word> words;
  Word word;
  bool inWord = false;
  bool quoted = false;
  std::size_t i = 0;
  for (; line[i] != '\0'; ++i) {
    char c = line[i];
    if (!inWord && (c == '"' || !IsBlank(c))) word.start = i;
    if (c == '"') {
      quoted = !quoted;
      word.quoted = true;
      // The quote alone opens a word, so "" gives an empty word instead of none.
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) {
        // end is one past the word: in a "b c" the second word spans 2 to 7.
        word.end = i;
        words.push_back(word);
      }
      word = Word{};
      inWord = false;
    } else {
      word.text += c;
      inWord = true;
    }
  }
  if (inWord) {
    word.end = i;
    words.push_back(word);
  }
  return words;
}

std::string HostArgument(const std::string& word) {
  std::string hostPath;
  if (IsAbsoluteDosPath(word) && DosToHost(word, hostPath)) return hostPath;
  return word;
}

}  // namespace host
