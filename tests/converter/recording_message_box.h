// A MessageBox that records what it was asked to show and answers IDOK.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

struct RecordedBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

std::vector<RecordedBox>& RecordedBoxes();
