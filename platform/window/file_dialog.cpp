// The file-open dialog, run by the display.
#include <cstring>

#include "platform/win/commdlg.h"
#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

std::vector<std::pair<std::string, std::string>> FilterPairs(LPCSTR filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const char* p = filter;
  while (p != nullptr && *p != '\0') {
    std::string description = p;
    p += description.size() + 1;
    std::string pattern = p;
    p += pattern.size() + 1;
    pairs.emplace_back(description, pattern);
    if (pattern.empty()) break;
  }
  return pairs;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  Backend* b = State().backend;
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0 || b == nullptr) {
    return FALSE;
  }
  std::string chosen;
  // Modal like every dialog: its owner takes no input (menus, drops) while it is open.
  HWND owner = ofn->hwndOwner;
  bool disableOwner = IsWindowEnabled(owner) != FALSE;
  if (disableOwner) EnableWindow(owner, FALSE);
  bool ok = b->ChooseFile(owner, FilterPairs(ofn->lpstrFilter), int(ofn->nFilterIndex), chosen);
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  // A path that does not fit is no choice: cut, it would name another file or none.
  if (!ok || chosen.empty() || chosen.size() + 1 > ofn->nMaxFile) {
    ofn->lpstrFile[0] = '\0';
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, chosen.c_str(), chosen.size() + 1);
  return TRUE;
}
