/*
 * Moves contents between table entries while the records stay where they are allocated. Item
 * copies and exchanges share one field-by-field routine; indices are not checked, and the item
 * entries named must hold records.
 */
#include "store/record_copy.h"

#include <cstring>

#include "store/tables.h"

namespace {

// A string up to and including its NUL; the bytes behind it are left alone.
void CopyString(char* dst, const char* src, int width) {
  // n stops at width - 1 to leave room for the NUL: with width 81 at most 80 characters are copied
  // and dst[80] ends them.
  int n = 0;
  while (n < width - 1 && src[n] != '\0') ++n;
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

void CopyRecordContents(const ITEMREC& from, ITEMREC& to) {
  CopyString(to.szName, from.szName, ItemNameSize);
  CopyString(to.szCommand, from.szCommand, CommandSize);
  CopyString(to.szWorkDir, from.szWorkDir, WorkDirSize);
  to.bInUse = from.bInUse;
  to.bShow = from.bShow;
  to.bMenu = from.bMenu;
  to.bSeq = from.bSeq;
}

ITEMREC SwapTemporary;

}  // namespace

void CopyItem(int src, int dst) {
  if (src == dst) return;
  CopyRecordContents(*ItemTable[src], *ItemTable[dst]);
}

void SwapItems(int a, int b) {
  CopyRecordContents(*ItemTable[a], SwapTemporary);
  CopyItem(b, a);
  CopyRecordContents(SwapTemporary, *ItemTable[b]);
}

void CopyMenuSlot(int src, int dst) {
  if (src == dst) return;
  // xLeft and xRight are not copied, so the destination slot keeps its own.
  CopyString(MenuTable[dst].szName, MenuTable[src].szName, MenuNameSize);
  MenuTable[dst].bInUse = MenuTable[src].bInUse;
  MenuTable[dst].hMenu = MenuTable[src].hMenu;
  MenuTable[dst].bIndex = MenuTable[src].bIndex;
}
