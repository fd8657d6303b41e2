// Reading the store file: how many records are taken, and what is taken from the file.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "store/store_file.h"
#include "tests/store/store_fixture.h"

namespace {

// One row of the count test: what the header claims against what the file really holds. The
// expected number is the smallest of nItems (a negative one counts as 0), the 200 entries of the
// table and the whole records present.
struct CountCase {
  const char* label;
  std::int16_t nItems;
  int wholeRecords;  // records the file holds
  int extraBytes;    // bytes behind them (a record cut short, or junk)
  int expectRead;
};

// A record is 344 bytes, so 343 extra bytes are one short of a record and give none. The rows with
// 201 and 205 records hold more than the table takes, so there the table's limit stops the reading
// and not the end of the file.
const CountCase kCountCases[] = {
    {"zero ignores what follows", 0, 3, 0, 0},
    {"minus one", -1, 3, 0, 0},
    {"most negative", -32768, 3, 0, 0},
    {"exact", 3, 3, 0, 3},
    {"longer file reads only nItems", 2, 5, 17, 2},
    {"full table", 200, 200, 0, 200},
    {"one above the table", 201, 201, 0, 200},
    {"largest word", 32767, 205, 0, 200},
    {"file shorter than it claims", 6, 3, 0, 3},
    {"last record cut short", 6, 3, 100, 3},
    {"cut inside the first record", 1, 0, 343, 0},
};

class LoadCountTest : public StoreFileTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LoadCountTest, ReadsWholeRecordsUpToTheClampedCount) {
  const CountCase& c = GetParam();
  StoreImage image;
  image.AddMenu("Tools");
  for (int k = 0; k < c.wholeRecords; ++k) {
    // Name and sequence number differ from record to record, so the comparison below also catches
    // records read in the wrong order or from a shifted offset.
    std::string name = "item " + std::to_string(k);
    image.AddItem(MakeItem(name.c_str(), "x.exe", 0, k));
  }
  // Set after the items are added, so that the header carries the claimed count whatever the image
  // holds.
  image.settings.nItems = c.nItems;
  std::vector<unsigned char> bytes = image.Bytes();
  bytes.insert(bytes.end(), std::size_t(c.extraBytes), 0x41);
  WriteStore(bytes);

  LoadStore();

  EXPECT_EQ(ItemCount, c.expectRead);
  EXPECT_EQ(RecordsHeld(), c.expectRead);
  // Entries behind the last record read must hold no record at all, not an empty or half-read one.
  for (int k = c.expectRead; k < ItemSlots; ++k) EXPECT_FALSE(ItemTable[k]) << "entry " << k;
  for (int k = 0; k < c.expectRead; ++k) {
    // The whole record is compared, byte for byte: its strings end inside their fields, so the
    // load has nothing to change in it.
    EXPECT_EQ(std::memcmp(ItemTable[k].get(), &image.items[std::size_t(k)], sizeof(ITEMREC)), 0)
        << "record " << k;
  }
  EXPECT_EQ(StoreBytes(), bytes) << "a load never writes";
}

INSTANTIATE_TEST_SUITE_P(Counts, LoadCountTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "minus
                           // one" becomes minus_one. Labels must still differ after this, since
                           // names must be unique.
                           std::string name;
                           for (const char* p = info.param.label; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

using LoadTest = StoreFileTest;

// Five records are held and the file has one: entry 0 must be replaced and entries 1 to 4 emptied.
TEST_F(LoadTest, ReplacesTheRecordsHeldBefore) {
  for (int k = 0; k < 5; ++k) ItemTable[k] = std::make_unique<ITEMREC>(MakeItem("old", "o", 0));
  StoreImage image;
  image.AddItem(MakeItem("new", "n.exe", 0));
  WriteStore(image.Bytes());

  LoadStore();

  EXPECT_EQ(RecordsHeld(), 1);
  EXPECT_STREQ(ItemTable[0]->szName, "new");
}

// String fields that hold no NUL are ended inside their width.
TEST_F(LoadTest, StringFieldsWithoutNulEndInsideTheirWidth) {
  StoreImage image;
  // The names are filled directly in every slot, so the ending is checked whether or not a slot is
  // in use.
  for (auto& slot : image.menus) std::memset(slot.szName, 'M', sizeof slot.szName);
  for (auto& line : image.settings.szStartup) std::memset(line, 'S', sizeof line);
  ITEMREC item = MakeItem("", "", 0);
  std::memset(item.szName, 'N', sizeof item.szName);
  std::memset(item.szCommand, 'C', sizeof item.szCommand);
  std::memset(item.szWorkDir, 'W', sizeof item.szWorkDir);
  image.AddItem(item);
  image.AddItem(item);
  WriteStore(image.Bytes());

  LoadStore();

  ASSERT_EQ(RecordsHeld(), 2);
  // The text pointers lead into the loaded tables, so the list can be built only after the load
  // has put its records there.
  struct Field {
    std::string what;
    const char* text;
    int width;
    char fill;
  };
  std::vector<Field> fields;
  for (int s = 0; s < MenuSlots; ++s)
    fields.push_back({"menu " + std::to_string(s), MenuTable[s].szName, MenuNameSize, 'M'});
  for (int k = 0; k < StartupLines; ++k)
    fields.push_back({"startup " + std::to_string(k), Settings.szStartup[k], StartupLineSize, 'S'});
  for (int k = 0; k < 2; ++k) {
    fields.push_back({"name " + std::to_string(k), ItemTable[k]->szName, ItemNameSize, 'N'});
    fields.push_back({"command " + std::to_string(k), ItemTable[k]->szCommand, CommandSize, 'C'});
    fields.push_back({"workdir " + std::to_string(k), ItemTable[k]->szWorkDir, WorkDirSize, 'W'});
  }
  for (const auto& f : fields) {
    // The NUL takes the place of the last byte: a field of width 4 holding MMMM would read back as
    // MMM.
    EXPECT_EQ(FieldText(f.text, f.width), std::string(std::size_t(f.width - 1), f.fill)) << f.what;
  }
}

// A string that ends early keeps the bytes behind its end, up to the field's last one: only a
// field without a NUL is changed by a load.
TEST_F(LoadTest, FieldsThatEndEarlyKeepTheBytesBehindTheirEnd) {
  StoreImage image;
  ITEMREC item = MakeItem("", "", 0);
  // Byte 0 becomes 'a', byte 1 stays the NUL, and the fill runs from byte 2 through the last. A
  // load that put a NUL in the last byte of every field would fail the comparison.
  for (auto* field : {item.szName, item.szCommand, item.szWorkDir}) field[0] = 'a';
  std::memset(item.szName + 2, 'n', sizeof item.szName - 2);
  std::memset(item.szCommand + 2, 'c', sizeof item.szCommand - 2);
  std::memset(item.szWorkDir + 2, 'w', sizeof item.szWorkDir - 2);
  image.AddItem(item);
  WriteStore(image.Bytes());

  LoadStore();

  ASSERT_EQ(RecordsHeld(), 1);
  EXPECT_EQ(std::memcmp(ItemTable[0].get(), &item, sizeof item), 0);
}

// File and memory get different values for the same fields. After the load hMenu, xLeft, xRight,
// hwnd and nLast must be those of memory, and the other fields checked those of the file.
TEST_F(LoadTest, RunTimeFieldsKeepTheirValuesInMemory) {
  StoreImage image;
  for (int s = 0; s < MenuSlots; ++s) {
    image.AddMenu(("M" + std::to_string(s)).c_str());
    image.menus[s].bPad = 0x11;
    // The file's run-time values lie far from those set in memory, so a mix-up shows: slot 3 has
    // 0xF003 and -1003 in the file, but 103 and 30 in memory.
    image.menus[s].hMenu = WORD(0xF000 + s);
    image.menus[s].xLeft = std::int16_t(-1000 - s);
    image.menus[s].xRight = std::int16_t(-2000 - s);
  }
  for (int g = 0; g < GaugeSlots; ++g) {
    image.settings.Slots[g].hwnd = WORD(0xE000 + g);
    image.settings.Slots[g].nLast = WORD(0xD000 + g);
    image.settings.Slots[g].nType = std::int16_t(20 + g);
    image.settings.Slots[g].bSpare1[0] = BYTE(0x30 + g);
    image.settings.Slots[g].bSpare2[19] = BYTE(0x40 + g);
  }
  WriteStore(image.Bytes());
  // Set just before the load, as a running bar would hold them.
  for (int s = 0; s < MenuSlots; ++s) {
    MenuTable[s].hMenu = WORD(100 + s);
    MenuTable[s].xLeft = std::int16_t(10 * s);
    MenuTable[s].xRight = std::int16_t(10 * s + 5);
  }
  for (int g = 0; g < GaugeSlots; ++g) {
    Settings.Slots[g].hwnd = WORD(200 + g);
    Settings.Slots[g].nLast = WORD(300 + g);
  }

  LoadStore();

  for (int s = 0; s < MenuSlots; ++s) {
    EXPECT_EQ(MenuTable[s].hMenu, 100 + s) << "slot " << s;
    EXPECT_EQ(MenuTable[s].xLeft, 10 * s) << "slot " << s;
    EXPECT_EQ(MenuTable[s].xRight, 10 * s + 5) << "slot " << s;
    EXPECT_STREQ(MenuTable[s].szName, ("M" + std::to_string(s)).c_str());
    EXPECT_EQ(MenuTable[s].bIndex, s);
    EXPECT_EQ(MenuTable[s].bInUse, 1);
    EXPECT_EQ(MenuTable[s].bPad, 0x11);
  }
  for (int g = 0; g < GaugeSlots; ++g) {
    EXPECT_EQ(Settings.Slots[g].hwnd, 200 + g) << "gauge " << g;
    EXPECT_EQ(Settings.Slots[g].nLast, 300 + g) << "gauge " << g;
    EXPECT_EQ(Settings.Slots[g].nType, 20 + g) << "gauge " << g;
    EXPECT_EQ(Settings.Slots[g].bSpare1[0], 0x30 + g) << "gauge " << g;
    EXPECT_EQ(Settings.Slots[g].bSpare2[19], 0x40 + g) << "gauge " << g;
  }
}

}  // namespace
