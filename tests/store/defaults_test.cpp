// A missing store file is created with the defaults.
#include <cstring>
#include <vector>

#include "store/store_file.h"
#include "tests/store/store_fixture.h"

namespace {

// Loads with no store file present, then checks the file that the load creates against a table of
// expected words and against the tables in memory. The new file is the menu table (20 slots of 90
// bytes) with the settings behind it at 1800, 3124 bytes in all and no records. One test expects
// zero wherever no default is named; the other fills memory first and shows that such bytes are
// written as they stood.
struct DefaultWord {
  const char* field;
  // Counted from the start of the file, so a settings field includes the 1800 bytes of menu table:
  // fOnTop is 916 bytes into the settings and 2716 here.
  std::size_t offset;  // file offset
  std::int16_t value;
};

// Every field the defaults set, at its file offset.
const DefaultWord kDefaultWords[] = {
    {"reserved word 912", 2712, 0},
    {"reserved word 914", 2714, 0},
    {"fOnTop", 2716, 0},
    {"fAtBottom", 2718, 0},
    {"fInfoBar", 2720, 1},
    {"fSort", 2724, 0},
    {"nItems", 2726, 0},
    {"nWarning", 2728, 0},
    {"fPercent", 2730, 1},
    {"fBlue", 2732, 0},
    {"nType of slot 2 (GDI)", 2812, 0},
    {"nType of slot 3 (User)", 2846, 1},
    {"nType of slot 4 (memory)", 2880, 2},
    {"nType of slot 5 (drive C)", 2914, 3},
    {"nType of slot 6 (drive D)", 2948, 4},
    {"nType of slot 7 (drive E)", 2982, 5},
    {"nType of slot 8", 3016, -1},
    {"nType of slot 9", 3050, -1},
};

using DefaultsTest = StoreFileTest;

TEST_F(DefaultsTest, MissingFileIsCreatedWithTheDefaultsAtTheirOffsets) {
  LoadStore();

  std::vector<unsigned char> file = StoreBytes();
  ASSERT_EQ(file.size(), 3124u);
  std::vector<bool> checked(file.size(), false);
  for (const auto& word : kDefaultWords) {
    EXPECT_EQ(WordAt(file, word.offset), word.value) << word.field;
    // Both bytes are marked, since the zero check below would otherwise fail on an nType of -1,
    // stored as FF FF.
    checked[word.offset] = checked[word.offset + 1] = true;
  }
  for (std::size_t slot = 0; slot < 20; ++slot) {
    EXPECT_EQ(file[90 * slot + 82], 0) << "bInUse of menu slot " << slot;
    checked[90 * slot + 82] = true;
  }
  // Everything else is the memory image, which is zero at program start.
  for (std::size_t at = 0; at < file.size(); ++at) {
    if (!checked[at]) {
      EXPECT_EQ(file[at], 0) << "byte at offset " << at;
    }
  }
  EXPECT_EQ(ItemCount, 0);
  EXPECT_EQ(RecordsHeld(), 0);
  EXPECT_EQ(std::memcmp(file.data(), MenuTable, sizeof MenuTable), 0);
  EXPECT_EQ(std::memcmp(file.data() + 1800, &Settings, sizeof Settings), 0);
}

TEST_F(DefaultsTest, BytesTheDefaultsDoNotNameKeepWhatMemoryHeld) {
  std::strcpy(MenuTable[0].szName, "Old");
  MenuTable[0].bInUse = 1;
  std::strcpy(Settings.szStartup[0], "C:\\OLD.EXE");
  Settings.fOnTop = 1;
  // The defaults set nType from slot 2 on, so this 7 must reach the file, at 2812 - 2 * 34 = 2744.
  Settings.Slots[0].nType = 7;
  Settings.bSpareTail[49] = 0x5A;
  // A new store has no records, so the load must also drop this one from memory.
  ItemTable[0] = std::make_unique<ITEMREC>(MakeItem("held", "held.exe", 0));

  LoadStore();

  std::vector<unsigned char> file = StoreBytes();
  ASSERT_EQ(file.size(), 3124u);
  EXPECT_EQ(file[82], 0) << "bInUse of slot 0";
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data()), "Old");
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 1881), "C:\\OLD.EXE");
  EXPECT_EQ(WordAt(file, 2716), 0) << "fOnTop";
  EXPECT_EQ(WordAt(file, 2744), 7) << "nType of slot 0";
  EXPECT_EQ(file[3123], 0x5A) << "last spare byte";
  EXPECT_EQ(RecordsHeld(), 0);
  EXPECT_EQ(ItemCount, 0);
}

}  // namespace
