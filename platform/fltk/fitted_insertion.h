// What a field keeps of an insertion it cannot take whole (typed over its limit or wider than
// the field, pasted at once): the text as it was, with as much of the inserted part as the
// field accepts, cut between characters.
#pragma once

#include <functional>
#include <string>

struct FittedInsertion {
  std::string text;
  int cursor = 0;    // byte offset just after the kept part
  bool cut = false;  // part of the insertion was left out
};

// before: what the field held; typed: what it would hold with the insertion (which may have
// replaced a part of before); accepts: whether the field takes a text.
FittedInsertion FitInsertion(const std::string& before, const std::string& typed,
                             const std::function<bool(const std::string&)>& accepts);
