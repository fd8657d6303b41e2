#include "shell/load_error_message.h"

#include <initializer_list>

#include "platform/win/user.h"
#include "shell/shell_values.h"

namespace {

constexpr UINT GenericFailureText = 27;

std::string JoinStrings(std::initializer_list<UINT> ids) {
  std::string text;
  char part[256];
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
      return JoinStrings({8});
    case 2:
      return JoinStrings({9});
    case 3:
      return JoinStrings({10});
    case 5:
      return JoinStrings({11});
    case 6:
      return JoinStrings({12, 13});
    case 10:
      return JoinStrings({14});
    case 11:
      return JoinStrings({15});
    case 12:
      return JoinStrings({16});
    case 14:
      return JoinStrings({17});
    case 15:
      return JoinStrings({18, 19});
    case 16:
      return JoinStrings({20, 21});
    case 17:
      return JoinStrings({22, 23, 24});
    case 18:
      return JoinStrings({25, 26});
    default:
      return JoinStrings({GenericFailureText}) + std::to_string(code);
  }
}
