/*
 * Checks text by recursive descent, moving one position forward and building no values. Document()
 * demands a single value with nothing but space around it; Value() picks a rule from the next
 * character, and objects and arrays call it again for their contents. The first rule that fails
 * ends the whole check, leaving the position near the fault for the caller.
 */
#include "tests/tools/json_check.h"

#include <cctype>
#include <cstring>

namespace {

class Checker {
 public:
  explicit Checker(const std::string& text) : text_(text) {}

  bool Document() {
    Space();
    if (!Value()) return false;
    Space();
    // Text left after the value, as in "{} x", makes the document invalid.
    return pos_ == text_.size();
  }
  std::size_t Pos() const { return pos_; }

 private:
  // The NUL given at the end matches no rule, so callers need no bounds check of their own.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void Space() {
    while (pos_ < text_.size() && std::strchr(" \t\r\n", text_[pos_]) != nullptr) ++pos_;
  }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  bool Word(const char* word) {
    std::size_t n = std::strlen(word);
    // compare stops at the end of the text, so a cut-off "tru" simply differs.
    if (text_.compare(pos_, n, word) != 0) return false;
    pos_ += n;
    return true;
  }

  bool Value() {
    switch (Peek()) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }

  bool Object() {
    Eat('{');
    Space();
    if (Eat('}')) return true;
    // A comma demands another member, so a trailing one as in {"a":1,} fails at String().
    do {
      Space();
      if (!String()) return false;
      Space();
      if (!Eat(':')) return false;
      Space();
      if (!Value()) return false;
      Space();
    } while (Eat(','));
    return Eat('}');
  }

  bool Array() {
    Eat('[');
    Space();
    if (Eat(']')) return true;
    do {
      Space();
      if (!Value()) return false;
      Space();
    } while (Eat(','));
    return Eat(']');
  }

  bool String() {
    if (!Eat('"')) return false;
    while (pos_ < text_.size()) {
      unsigned char c = static_cast<unsigned char>(text_[pos_++]);
      if (c == '"') return true;
      // Control characters and anything beyond printable ASCII must be written as escapes.
      if (c < 0x20 || c >= 0x7F) return false;
      if (c != '\\') continue;
      char e = Peek();
      ++pos_;
      if (e == 'u') {
        // Exactly four hex digits are needed; surrogate pairs are not matched up.
        for (int k = 0; k < 4; ++k) {
          if (!std::isxdigit(static_cast<unsigned char>(Peek()))) return false;
          ++pos_;
        }
      } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == '\0') {
        return false;
      }
    }
    return false;
  }

  bool Number() {
    std::size_t start = pos_;
    Eat('-');
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) return false;
    // A leading zero stands alone: "01" stops at the 1, which the caller then rejects. Only
    // integers are read, so "1.5" stops at the dot in the same way.
    if (!Eat('0')) {
      while (std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    }
    return pos_ > start;
  }

  // Held by reference, so the text must outlive the checker.
  const std::string& text_;
  std::size_t pos_ = 0;
};

}  // namespace

bool IsAsciiJson(const std::string& text, std::size_t* where) {
  Checker checker(text);
  bool ok = checker.Document();
  // Set on success too, where it equals the length of the text.
  if (where != nullptr) *where = checker.Pos();
  return ok;
}
