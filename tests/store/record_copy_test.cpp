// Records move by copying their strings up to the NUL and the four flag bytes; the spare byte,
// the bytes behind each NUL and the title extents of a menu slot stay where they are.
#include <cstring>

#include "store/record_copy.h"
#include "tests/store/store_fixture.h"

namespace {

using RecordCopyTest = StoreFileTest;

// Builds records in which every byte is known, then copies or swaps them by table index and checks
// which bytes moved. The fill letter stays in the spare byte and behind each NUL, where it tells
// the source's bytes from the destination's. The menu slot test does the same with two names of
// different length.
ITEMREC Filled(char fill, const char* name, BYTE flags) {
  ITEMREC item;
  std::memset(&item, fill, sizeof item);
  std::strcpy(item.szName, name);
  std::strcpy(item.szCommand, name);
  std::strcpy(item.szWorkDir, name);
  item.bShow = item.bMenu = item.bSeq = item.bInUse = flags;
  return item;
}

TEST_F(RecordCopyTest, CopyItemTakesStringsAndFlagsOnly) {
  ItemTable[0] = std::make_unique<ITEMREC>(Filled('s', "ab", 1));
  ItemTable[1] = std::make_unique<ITEMREC>(Filled('d', "wxyz", 2));

  CopyItem(0, 1);

  const ITEMREC& dst = *ItemTable[1];
  // The destination held "wxyz", a NUL and fill 'd'. Copying "ab" with its NUL replaces three
  // bytes, so the 'z', the old NUL and the 'd' remain; a copy of the whole record would have put
  // 's' there.
  EXPECT_EQ(std::memcmp(dst.szName, "ab\0z\0d", 6), 0) << "bytes behind the NUL stay";
  EXPECT_EQ(std::memcmp(dst.szCommand, "ab\0z\0d", 6), 0);
  EXPECT_EQ(std::memcmp(dst.szWorkDir, "ab\0z\0d", 6), 0);
  EXPECT_EQ(dst.bShow, 1);
  EXPECT_EQ(dst.bMenu, 1);
  EXPECT_EQ(dst.bSeq, 1);
  EXPECT_EQ(dst.bInUse, 1);
  EXPECT_EQ(dst.bSpare, 'd');
}

TEST_F(RecordCopyTest, SwapItemsExchangesContentsNotPointers) {
  ItemTable[0] = std::make_unique<ITEMREC>(Filled('a', "first", 1));
  ItemTable[1] = std::make_unique<ITEMREC>(Filled('b', "second", 2));
  const ITEMREC* at0 = ItemTable[0].get();

  SwapItems(0, 1);

  // The entry still owns the same record at the same address; only the strings and flags have
  // changed places, and each spare byte stayed with its record.
  EXPECT_EQ(ItemTable[0].get(), at0);
  EXPECT_STREQ(ItemTable[0]->szName, "second");
  EXPECT_STREQ(ItemTable[0]->szWorkDir, "second");
  EXPECT_EQ(ItemTable[0]->bSeq, 2);
  EXPECT_EQ(ItemTable[0]->bSpare, 'a');
  EXPECT_STREQ(ItemTable[1]->szName, "first");
  EXPECT_STREQ(ItemTable[1]->szCommand, "first");
  EXPECT_EQ(ItemTable[1]->bInUse, 1);
  EXPECT_EQ(ItemTable[1]->bSpare, 'b');
}

TEST_F(RecordCopyTest, CopyMenuSlotLeavesTitleExtentsAndPad) {
  std::strcpy(MenuTable[3].szName, "Games");
  MenuTable[3].bIndex = 3;
  MenuTable[3].bInUse = 1;
  MenuTable[3].hMenu = 77;
  MenuTable[3].xLeft = 10;
  MenuTable[3].xRight = 20;
  MenuTable[3].bPad = 9;
  std::strcpy(MenuTable[1].szName, "Longer name");
  MenuTable[1].xLeft = 30;
  MenuTable[1].xRight = 40;
  MenuTable[1].bPad = 4;

  CopyMenuSlot(3, 1);

  EXPECT_STREQ(MenuTable[1].szName, "Games");
  // "Games" and its NUL cover bytes 0 to 5 of "Longer name", so "name" is still found at byte 7.
  EXPECT_STREQ(MenuTable[1].szName + 7, "name") << "bytes behind the NUL stay";
  // The index is copied as it stands: slot 1 now says 3, and the copy does not renumber it.
  EXPECT_EQ(MenuTable[1].bIndex, 3);
  EXPECT_EQ(MenuTable[1].bInUse, 1);
  // The menu handle moves with the name, unlike the extents, which stay with the position on the
  // bar.
  EXPECT_EQ(MenuTable[1].hMenu, 77);
  EXPECT_EQ(MenuTable[1].xLeft, 30);
  EXPECT_EQ(MenuTable[1].xRight, 40);
  EXPECT_EQ(MenuTable[1].bPad, 4);
}

}  // namespace
