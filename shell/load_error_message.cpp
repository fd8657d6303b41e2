/*
 * Turns the code of a failed start into the text of its message box. A code with a message of its
 * own picks one or more pieces of the string table, which are joined in the order given with
 * nothing put between them.
 */
#include "shell/load_error_message.h"

#include <initializer_list>

#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "values/program_values.h"

namespace {

std::string JoinStrings(std::initializer_list<UINT> ids) {
  std::string text;
  char part[256];
  // LoadString cuts at the 255 characters the buffer holds, so a longer message has to come as
  // several ids, each loaded over the one before.
  for (UINT id : ids) {
    LoadString(hInst, id, part, sizeof part);
    text += part;
  }
  return text;
}

}  // namespace

std::string LoadErrorMessage(UINT code) {
  switch (code) {
    case 0:
      return JoinStrings({string_ids::OutOfMemory});
    case 2:
      return JoinStrings({string_ids::FileNotFound});
    case 3:
      return JoinStrings({string_ids::PathNotFound});
    case 5:
      return JoinStrings({string_ids::DynamicLink});
    case 6:
      return JoinStrings({string_ids::SeparateData1, string_ids::SeparateData2});
    case 10:
      return JoinStrings({string_ids::WindowsVersion});
    case 11:
      return JoinStrings({string_ids::InvalidExe});
    case 12:
      return JoinStrings({string_ids::Os2Program});
    case 14:
      return JoinStrings({string_ids::UnknownExe});
    case 15:
      return JoinStrings({string_ids::EarlierVersion1, string_ids::EarlierVersion2});
    case 16:
      return JoinStrings({string_ids::SecondInstance1, string_ids::SecondInstance2});
    case 17:
      return JoinStrings(
          {string_ids::LargeFrameEms1, string_ids::LargeFrameEms2, string_ids::LargeFrameEms3});
    case 18:
      return JoinStrings({string_ids::ProtectedMode1, string_ids::ProtectedMode2});
    // A code without a case, such as 4, gets the general text with "4" directly after it.
    default:
      return JoinStrings({string_ids::FailureCode}) + std::to_string(code);
  }
}
