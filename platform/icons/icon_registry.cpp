/*
 * Gives each distinct command line one icon handle and keeps the pairing in two maps, so a
 * repeated request returns the same handle and a handle leads back to its command line. A new
 * handle is entered in both maps and the ordered list before the observer hears of it, so the
 * observer can already look its command line up.
 */
#include "platform/icons/icon_registry.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/win/shell.h"
#include "platform/window/core.h"

namespace icons {

namespace {

std::map<std::string, HICON> IconOfCommand;
std::map<HICON, std::string> CommandOf;
std::vector<HICON> HandedOut;
void (*Observer)(HICON) = nullptr;

}  // namespace

bool IconsWanted() {
  static const bool wanted = [] {
    const char* value = std::getenv("KELVANTO_ICONS");
    return value == nullptr || std::strcmp(value, "0") != 0;
  }();
  return wanted;
}

std::string CommandOfIcon(HICON icon) {
  auto found = CommandOf.find(icon);
  return found != CommandOf.end() ? found->second : "";
}

std::vector<HICON> IconsHandedOut() {
  return HandedOut;
}

void ObserveNewIcons(void (*observer)(HICON)) {
  Observer = observer;
}

}  // namespace icons

HICON ExtractIcon(HINSTANCE, LPCSTR exeFileName, UINT iconIndex) {
  using namespace icons;
  // Only index 0 yields an icon; a caller that counts upwards through the indexes of a file gets 0
  // from index 1 on.
  if (!IconsWanted() || exeFileName == nullptr || exeFileName[0] == '\0' || iconIndex != 0)
    return 0;
  auto found = IconOfCommand.find(exeFileName);
  if (found != IconOfCommand.end()) return found->second;
  // The core's numbers come round again after a while; an icon keeps its own.
  HICON icon = wincore::NewHandle();
  while (CommandOf.count(icon) != 0) icon = wincore::NewHandle();
  IconOfCommand.emplace(exeFileName, icon);
  CommandOf.emplace(icon, exeFileName);
  HandedOut.push_back(icon);
  if (Observer != nullptr) Observer(icon);
  return icon;
}
