/*
 * Sets up a store file and the bar built from it, and afterwards checks that file, tables and bar
 * agree. A test describes its menus with MenusWithItems, hands them to Start, runs an operation
 * and reads the outcome through OnBar, Messages and ExpectAgreement. The tables and the bar are
 * the program's own globals, so Start must come before any of these checks. The file is decoded
 * here byte by byte, independently of the program's own reading of it.
 */
#include "tests/editing/editing_fixture.h"

#include <cstring>

#include "shell/shell_values.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

// The layout of the file: the menu table, the settings, then as many item records as
// settings.nItems says.
struct FileContents {
  MENUREC menus[MenuSlots];
  SETTINGSREC settings;
  std::vector<ITEMREC> items;
};

// Each size is checked before the bytes behind it are copied. On false, file may be partly filled.
// Bytes after the last record are not looked at.
bool ReadStoreFile(const std::vector<unsigned char>& bytes, FileContents& file) {
  if (bytes.size() < std::size_t(StoreHeaderBytes)) return false;
  std::memcpy(file.menus, bytes.data(), MenuTableBytes);
  std::memcpy(&file.settings, bytes.data() + MenuTableBytes, SettingsBytes);
  // A negative count would become a huge one in the conversion to size_t.
  if (file.settings.nItems < 0) return false;
  std::size_t n = std::size_t(file.settings.nItems);
  if (bytes.size() < std::size_t(StoreHeaderBytes) + n * ItemBytes) return false;
  file.items.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    std::memcpy(&file.items[k], bytes.data() + StoreHeaderBytes + k * ItemBytes, ItemBytes);
  return true;
}

// Compared field by field, so leftovers behind a string's terminator do not count as a difference.
bool SameRecord(const ITEMREC& a, const ITEMREC& b) {
  return std::strcmp(a.szName, b.szName) == 0 && std::strcmp(a.szCommand, b.szCommand) == 0 &&
         std::strcmp(a.szWorkDir, b.szWorkDir) == 0 && a.bShow == b.bShow && a.bMenu == b.bMenu &&
         a.bSeq == b.bSeq && a.bInUse == b.bInUse;
}

}  // namespace

void EditingTest::SetUp() {
  BarTest::SetUp();
  ResetScratchBuffers();
}

void EditingTest::Start(const StoreImage& image) {
  // The file has to exist first, as the bar is built from it. A failed ASSERT leaves only Start,
  // and the test body goes on.
  WriteStore(image);
  ASSERT_NE(CreateBar(), 0);
}

// The file's bytes with each menu record zeroed from hMenu to its end, since a handle's value says
// nothing about the content and may differ between two saves.
std::vector<unsigned char> EditingTest::StoredContents() const {
  std::vector<unsigned char> bytes = StoreBytes();
  for (int s = 0; s < MenuSlots; ++s) {
    std::size_t from = std::size_t(s) * sizeof(MENUREC) + offsetof(MENUREC, hMenu);
    std::size_t to = std::size_t(s + 1) * sizeof(MENUREC);
    for (std::size_t b = from; b < to && b < bytes.size(); ++b) bytes[b] = 0;
  }
  return bytes;
}

void EditingTest::ExpectAgreement() const {
  FileContents file;
  ASSERT_TRUE(ReadStoreFile(StoreBytes(), file)) << "store file unreadable";

  int inUse = 0;
  for (int s = 0; s < MenuSlots; ++s) {
    EXPECT_STREQ(file.menus[s].szName, MenuTable[s].szName) << "slot " << s;
    EXPECT_EQ(file.menus[s].bInUse, MenuTable[s].bInUse) << "slot " << s;
    EXPECT_EQ(file.menus[s].bIndex, MenuTable[s].bIndex) << "slot " << s;
    if (MenuTable[s].bInUse != 0) {
      // With slots 0 and 2 in use, inUse is still 1 when s is 2, and the gap shows.
      EXPECT_EQ(s, inUse) << "slots in use are packed";
      ++inUse;
    } else {
      EXPECT_STREQ(MenuTable[s].szName, "") << "free slot " << s;
    }
  }

  const int held = RecordsHeld();
  ASSERT_EQ(int(file.items.size()), held);
  for (int k = 0; k < held; ++k) {
    EXPECT_TRUE(SameRecord(file.items[k], *ItemTable[k])) << "record " << k;
    EXPECT_EQ(ItemTable[k]->bInUse, 1) << "record " << k;
    EXPECT_LT(ItemTable[k]->bMenu, inUse) << "record " << k << " names a free slot";
  }

  // The bar: "K!", then one popup per slot in use with its items in table order.
  EXPECT_EQ(MenuCount, inUse);
  EXPECT_EQ(ItemCount, held) << "every record held is on the bar";
  std::vector<std::string> titles = TitlesOf(hMenuBar);
  ASSERT_EQ(int(titles.size()), inUse + 1);
  for (int s = 0; s < inUse; ++s) {
    EXPECT_EQ(titles[s + 1], MenuTable[s].szName);
    HMENU popup = GetSubMenu(hMenuBar, s + 1);
    EXPECT_EQ(popup, MenuTable[s].hMenu);
    std::vector<MenuEntry> expected;
    for (int k = 0; k < held; ++k) {
      // The entry's identifier must be the record's index in ItemTable, so a bar left with old
      // numbers fails even when its texts are right.
      if (ItemTable[k]->bMenu == s) expected.push_back({ItemTable[k]->szName, UINT(k)});
    }
    EXPECT_EQ(EntriesOf(popup), expected) << "popup of slot " << s;
  }
}

std::vector<std::string> EditingTest::OnBar() const {
  std::vector<std::string> menus;
  std::vector<std::string> titles = TitlesOf(hMenuBar);
  // Position 0 is the "K!" entry, which belongs to no slot.
  for (std::size_t p = 1; p < titles.size(); ++p) {
    std::string text = titles[p] + "[";
    bool first = true;
    for (const MenuEntry& entry : EntriesOf(GetSubMenu(hMenuBar, int(p)))) {
      if (!first) text += "|";
      text += entry.text;
      first = false;
    }
    menus.push_back(text + "]");
  }
  return menus;
}

// Besides collecting the texts, this checks the owner and caption of every box shown so far.
std::vector<std::string> EditingTest::Messages() const {
  std::vector<std::string> texts;
  for (const wincore::ShownMessageBox& box : user_.messageBoxes) {
    EXPECT_EQ(box.owner, hMainWnd) << box.text;
    EXPECT_EQ(box.caption, "Kelvanto!") << box.text;
    texts.push_back(box.text);
  }
  return texts;
}

// A menu's place in the list is its slot, and its items are added in the order given, all with the
// same program.
StoreImage MenusWithItems(const std::vector<std::pair<const char*, std::vector<const char*>>>& m) {
  StoreImage image;
  for (std::size_t s = 0; s < m.size(); ++s) {
    image.AddMenu(int(s), m[s].first);
    for (const char* item : m[s].second) image.AddItem(item, "PROG.EXE", int(s));
  }
  return image;
}
