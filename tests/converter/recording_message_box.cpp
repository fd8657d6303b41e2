/*
 * Keeps the recorded boxes in one list for the whole process, which nothing here empties.
 */
#include "tests/converter/recording_message_box.h"

#include "platform/win/user.h"

std::vector<RecordedBox>& RecordedBoxes() {
  static std::vector<RecordedBox> boxes;
  return boxes;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  // A std::string cannot be built from null, so null is recorded as "".
  RecordedBoxes().push_back({owner, text ? text : "", caption ? caption : "", style});
  return IDOK;
}
