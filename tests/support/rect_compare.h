// Rectangles compared and printed in test expectations.
#pragma once

#include <ostream>

#include "platform/win/types.h"

// Compares edges exactly, so two empty rectangles at different places are unequal.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// GoogleTest uses this operator to print both rectangles when an expectation fails.
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
