#include "platform/fltk/fitted_insertion.h"

#include <algorithm>

namespace {

bool ContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

FittedInsertion FitInsertion(const std::string& before, const std::string& typed,
                             const std::function<bool(const std::string&)>& accepts) {
  // The insertion is what typed has between the part it shares with before at the front and
  // the part it shares at the back.
  std::size_t front = 0;
  while (front < before.size() && front < typed.size() && before[front] == typed[front]) ++front;
  while (front > 0 && front < typed.size() && ContinuationByte(typed[front])) --front;
  std::size_t back = 0;
  while (back < before.size() - front && back < typed.size() - front &&
         before[before.size() - 1 - back] == typed[typed.size() - 1 - back]) {
    ++back;
  }
  while (back > 0 && ContinuationByte(typed[typed.size() - back])) --back;
  FittedInsertion fitted{before, int(front), typed != before};
  // What replaced the middle of before (a selection typed or pasted over), or was put in.
  std::string inserted = typed.substr(front, typed.size() - front - back);
  std::string head = before.substr(0, front), tail = before.substr(before.size() - back);
  // The longest start of the insertion the field takes; none at all still removes what it
  // replaced.
  for (std::size_t length = inserted.size() + 1; length-- > 0;) {
    if (length < inserted.size() && ContinuationByte(inserted[length])) continue;
    std::string candidate = head + inserted.substr(0, length) + tail;
    if (accepts(candidate)) {
      fitted.text = candidate;
      fitted.cursor = int(front + length);
      fitted.cut = length < inserted.size();
      return fitted;
    }
  }
  return fitted;
}
