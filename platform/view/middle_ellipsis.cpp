#include "platform/view/middle_ellipsis.h"

#include <vector>

namespace {

// Where each UTF-8 character of the text starts, and its end.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

std::string MiddleEllipsis(const std::string& text, int room,
                           const std::function<int(const std::string&)>& width) {
  if (width(text) <= room) return text;
  static const std::string Ellipsis = "\xE2\x80\xA6";
  std::vector<std::size_t> starts = CharacterStarts(text);
  std::size_t characters = starts.size() - 1;
  auto shortened = [&](std::size_t head, std::size_t tail) {
    return text.substr(0, starts[head]) + Ellipsis + text.substr(starts[characters - tail]);
  };
  // Characters taken from the end and the start in turn, the end first, while they fit.
  std::size_t head = 0, tail = 0;
  while (head + tail < characters) {
    std::size_t nextHead = head, nextTail = tail;
    (tail <= head ? nextTail : nextHead) += 1;
    if (width(shortened(nextHead, nextTail)) > room) break;
    head = nextHead;
    tail = nextTail;
  }
  return shortened(head, tail);
}
