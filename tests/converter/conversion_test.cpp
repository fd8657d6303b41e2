// What the converter makes of old settings files: the converted store byte for byte, the
// limits, the flags it keeps, damaged files, and the closing message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/run_converter.h"
#include "platform/win/user.h"
#include "tests/converter/conversion_dir.h"
#include "tests/converter/old_file.h"
#include "tests/converter/recording_message_box.h"
#include "tests/converter/store_image.h"

namespace {

using Conversion = ConversionDir;

std::string CompletionText(int entries) {
  return "The conversion is complete!\n" + std::to_string(entries) + " entries in the file.";
}

// Each entry's third value is the working directory the expected store holds. The values fit one
// rule: drop the text from the last space on, cut behind the last separator or colon, upper-case
// the rest. So the slash of /b does not count for Mines, while Letters loses only b.wri and keeps
// WRITE.EXE in front of C:\DOCS\.
OldFile ThreeMenusOfTwo() {
  OldFile file;
  file.startup = {"c:\\windows\\clock.exe", "notepad.exe readme.txt"};
  file.menus = {
      {"Tools",
       {{"Editor", "c:\\apps\\edit.exe notes.txt", "C:\\APPS\\"}, {"Calculator", "calc.exe", ""}}},
      {"Games",
       {{"Solitaire", "D:\\Games\\Sol.exe", "D:\\GAMES\\"},
        {"Mines", "d:/games/mines/winmine.exe /b", "D:/GAMES/MINES/"}}},
      {"Office",
       {{"Letters", "c:\\office\\write.exe c:\\docs\\a.wri b.wri",
         "C:\\OFFICE\\WRITE.EXE C:\\DOCS\\"},
        {"Sheet", "e:sheet.exe", "E:"}}},
  };
  return file;
}

TEST_F(Conversion, ThreeMenusOfTwoEntriesGiveTheDescribedFile) {
  OldFile file = ThreeMenusOfTwo();
  WriteFile("KELVANTO.INI", IniText(file));

  EXPECT_EQ(Convert(), 1);

  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  // A literal size beside the comparison with ExpectedStore: a changed record layout could alter
  // both sides of that comparison alike, but not this number. It covers the header and six item
  // records.
  EXPECT_EQ(store.size(), 5188u);
  EXPECT_EQ(store, ExpectedStore(file));
  EXPECT_EQ(SettingsOf(store).nItems, 6);
  EXPECT_EQ(MenusInUse(store), 3);

  ASSERT_EQ(RecordedBoxes().size(), 1u);
  const RecordedBox& box = RecordedBoxes()[0];
  EXPECT_EQ(box.owner, 0);
  EXPECT_EQ(box.caption, "Kelvanto II Converter");
  EXPECT_EQ(box.text, CompletionText(6));
  EXPECT_EQ(box.style, MB_OK);
  // A result of 1 becomes exit status 0; the refused files in the next test give 2.
  EXPECT_EQ(ExitStatusFor(1), 0);
}

// An old file that holds nothing to convert gives an empty store; no old file at all gives none
// (mended: an empty store would replace the user's for a run in the wrong directory).
// A file with nothing in the sections the converter reads would put an empty store in place of
// the user's: it is refused, and the store stays. Sections that are there but say nothing
// convert into an empty store.
TEST_F(Conversion, AFileWithNoSectionItReadsIsRefusedAndTheStoreKept) {
  struct Case {
    const char* what;
    std::string text;
    bool converts;
  };
  // A header alone does not count: [Startup] with no key beneath it is refused, while STotal=0
  // under it converts. Keys ahead of any header do not count either. The garbage needs its
  // explicit length of 10, since a plain literal would end at its zero byte.
  const Case cases[] = {
      {"an empty file", "", false},
      {"keys but no sections", "STotal=3\r\nSCmnd 1=x.exe\r\nTotal=2\r\nMenu 1=A\r\n", false},
      {"only other sections", "[Windows]\r\nload=clock.exe\r\n", false},
      {"headers without keys", "[Startup]\r\n[Menues]\r\n", false},
      {"binary garbage", std::string("\x01\xff[\x00=\x1a\r\n]\x7f", 10), false},
      {"no lines, no menus", "[Startup]\r\nSTotal=0\r\n", true},
      {"no menus only", "[menues]\r\ntotal=0\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("KELVANTO.STP", "old");
    WriteFile("KELVANTO.INI", c.text);
    EXPECT_EQ(ExitStatusFor(Convert()), c.converts ? 0 : 2);
    std::string store;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    if (c.converts) {
      EXPECT_EQ(store, ExpectedStore(OldFile{}));
      EXPECT_EQ(RecordedBoxes()[0].text, CompletionText(0));
    } else {
      EXPECT_EQ(store, "old");
      EXPECT_EQ(RecordedBoxes()[0].text, "KELVANTO.INI holds no [Startup] or [Menues] settings:\n" +
                                             DosDir() + "\\KELVANTO.INI\nNothing was converted.");
    }
  }
}

TEST_F(Conversion, OnlyWhatFitsTheTablesIsConverted) {
  struct Case {
    const char* what;
    int lines, menus, entriesPerMenu;
    int heldLines, heldMenus, heldEntries;
  };
  // The tables hold 10 startup lines, 20 menus and 200 entries over all menus together. Of 25
  // menus the last five are dropped along with their entries. Of three menus with 90 entries, the
  // first two fill 180 records and the third keeps only 20.
  const Case cases[] = {
      {"STotal 12", 12, 0, 0, 10, 0, 0},
      {"Total 25", 0, 25, 1, 0, 20, 20},
      {"270 entries", 0, 3, 90, 0, 3, 200},
      {"exactly at the limits", 10, 20, 10, 10, 20, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OldFile file;
    for (int k = 1; k <= c.lines; ++k) file.startup.push_back("line" + std::to_string(k) + ".exe");
    for (int m = 1; m <= c.menus; ++m) {
      OldMenu menu{"Menu" + std::to_string(m), {}};
      for (int e = 1; e <= c.entriesPerMenu; ++e) {
        std::string id = std::to_string(m) + "-" + std::to_string(e);
        menu.entries.push_back({"E" + id, "c:\\m" + id + "\\p.exe", ""});
      }
      file.menus.push_back(menu);
    }
    WriteFile("KELVANTO.INI", IniText(file));

    EXPECT_EQ(Convert(), 1);
    std::string store;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
    ASSERT_EQ(store.size(), size_t(StoreHeaderBytes + ItemBytes * c.heldEntries));
    SETTINGSREC settings = SettingsOf(store);
    EXPECT_EQ(StartupLinesHeld(store), c.heldLines);
    EXPECT_EQ(MenusInUse(store), c.heldMenus);
    EXPECT_EQ(settings.nItems, c.heldEntries);
    if (c.heldLines > 0) {
      EXPECT_STREQ(settings.szStartup[c.heldLines - 1], file.startup[c.heldLines - 1].c_str());
    }
    if (c.heldMenus > 0) {
      EXPECT_STREQ(MenuAt(store, c.heldMenus - 1).szName,
                   file.menus[c.heldMenus - 1].title.c_str());
    }
    if (c.heldEntries > 0) {
      // The last record converted is the entry that brought the count to its end.
      int last = c.heldEntries - 1;
      // Records lie menu by menu, so quotient and remainder find the entry: for 270 entries last
      // is 199, which gives menu 2 and seq 19. Both count from 0 while the names count from 1,
      // hence the directory C:\M3-20\. The check on heldEntries also keeps a zero entriesPerMenu
      // from being the divisor.
      int menu = last / c.entriesPerMenu;
      int seq = last % c.entriesPerMenu;
      ITEMREC item = ItemAt(store, last);
      EXPECT_EQ(item.bMenu, menu);
      EXPECT_EQ(item.bSeq, seq);
      EXPECT_EQ(item.szName, file.menus[menu].entries[seq].name);
      EXPECT_STREQ(
          item.szWorkDir,
          ("C:\\M" + std::to_string(menu + 1) + "-" + std::to_string(seq + 1) + "\\").c_str());
    }
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, CompletionText(c.heldEntries));
  }
}

TEST_F(Conversion, AMenuWithoutETotalIsConvertedWithoutEntries) {
  OldFile file;
  file.menus = {
      {"Empty", {{"Ignored", "c:\\x.exe", ""}}, OmittedTotal},
      {"Full", {{"Kept", "c:\\y\\y.exe", "C:\\Y\\"}}},
  };
  WriteFile("KELVANTO.INI", IniText(file));

  EXPECT_EQ(Convert(), 1);
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  // Cleared only after the old file was written from it, so that ExpectedStore describes what
  // should remain: the menu Empty keeps its slot without records, and Kept still belongs to the
  // second menu.
  file.menus[0].entries.clear();
  EXPECT_EQ(store, ExpectedStore(file));
  EXPECT_EQ(RecordedBoxes().at(0).text, CompletionText(1));
}

// A menu finds its entries through the section named like its title, whatever the case, and the
// first such section wins. Tools and TOOLS therefore both read [tools], and the later [Tools] is
// not reached. An empty title finds the section []. That makes 2 + 2 + 1 records.
TEST_F(Conversion, MenusOfOneTitleBothGetThatSectionsEntries) {
  WriteFile("KELVANTO.INI",
            "[Menues]\nTotal=3\nMenu 1=Tools\nMenu 2=TOOLS\nMenu 3=\n"
            "[tools]\nETotal=2\nEntry 1=A\nRun 1=a.exe\nEntry 2=B\nRun 2=b.exe\n"
            "[Tools]\nETotal=1\nEntry 1=Never\nRun 1=never.exe\n"
            "[]\nETotal=1\nEntry 1=Untitled\nRun 1=c:\\u\\u.exe\n");

  EXPECT_EQ(Convert(), 1);
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));

  OldFile file;
  file.menus = {
      {"Tools", {{"A", "a.exe", ""}, {"B", "b.exe", ""}}},
      {"TOOLS", {{"A", "a.exe", ""}, {"B", "b.exe", ""}}},
      {"", {{"Untitled", "c:\\u\\u.exe", "C:\\U\\"}}},
  };
  EXPECT_EQ(store, ExpectedStore(file));
}

TEST_F(Conversion, TheOldBarFlagsAreKeptAsFlags) {
  struct Case {
    const char* onTop;
    const char* location;
    int fOnTop, fAtBottom;
  };
  // A number other than zero becomes exactly 1; empty text or text that is no number becomes 0.
  // The low 16 bits of 65536 are all zero, so narrowing it to a WORD before the test would lose
  // the flag.
  const Case cases[] = {
      {"", "", 0, 0},   {"0", "0", 0, 0},  {"1", "1", 1, 1},
      {"7", "0", 1, 0}, {"0", "-1", 0, 1}, {"abc", "65536", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("OnTop=") + c.onTop + " Location=" + c.location);
    OldFile file;
    file.onTop = c.onTop;
    file.location = c.location;
    WriteFile("KELVANTO.INI", IniText(file));
    EXPECT_EQ(Convert(), 1);
    std::string store;
    ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
    EXPECT_EQ(store, ExpectedStore(file, {c.fOnTop, c.fAtBottom}));
  }
}

TEST_F(Conversion, ConvertedStartupLinesStartNormally) {
  OldFile file;
  file.startup = {"clock.exe", "", "c:\\bin\\mail.exe -q"};
  WriteFile("KELVANTO.INI", IniText(file));

  EXPECT_EQ(Convert(), 1);
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, ExpectedStore(file));
  SETTINGSREC settings = SettingsOf(store);
  // The empty second line keeps its place, so mail.exe stays at index 2 instead of moving up, and
  // only slots with a command get SW_SHOW.
  const WORD expected[StartupLines] = {SW_SHOW, 0, SW_SHOW, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < StartupLines; ++k) EXPECT_EQ(settings.wStartupShow[k], expected[k]) << k;
}

TEST_F(Conversion, OverlongValuesEndInsideTheirFields) {
  const std::string huge(10000, 'M');
  // The fixed seed gives the same bytes on every run, and unsigned arithmetic wraps by definition.
  // The higher bits are taken because the lowest ones of such a generator repeat quickly.
  // Replacing '[' keeps the noise from opening a section.
  const std::string garbage = [] {
    std::string bytes;
    unsigned seed = 12345;
    for (int i = 0; i < 12000; ++i) {
      seed = seed * 1103515245u + 12345u;
      char c = char(seed >> 16);
      bytes += (c == '\n' || c == '[') ? 'x' : c;
    }
    return bytes;
  }();
  // The section header holds just the first 48 characters of the title, so its entry is found only
  // when the lookup uses the title as shortened for its field.
  WriteFile("KELVANTO.INI", "[Startup]\nSTotal=1\nSCmnd 1=" + huge + "\n" + garbage +
                                "\n[Menues]\nTotal=1\nMenu 1=" + huge + "\n" + garbage + "\n[" +
                                huge.substr(0, 48) + "]\nETotal=1\nEntry 1=" + huge +
                                "\nRun 1=c:\\" + huge + " x\n");

  EXPECT_EQ(Convert(), 1);
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));

  OldFile file;
  file.startup = {huge.substr(0, 78)};
  file.menus = {{huge.substr(0, 48), {{huge.substr(0, 48), "c:\\" + huge.substr(0, 75), "C:\\"}}}};
  EXPECT_EQ(store, ExpectedStore(file));
}

TEST_F(Conversion, ASecondRunGivesTheSameFileAgain) {
  WriteFile("KELVANTO.INI", IniText(ThreeMenusOfTwo()));
  // A longer store of another origin leaves nothing behind either.
  WriteFile("KELVANTO.STP", std::string(20000, '\xAB'));

  EXPECT_EQ(Convert(), 1);
  std::string first;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", first));
  EXPECT_EQ(Convert(), 1);
  std::string second;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", second));

  EXPECT_EQ(first, ExpectedStore(ThreeMenusOfTwo()));
  EXPECT_EQ(second, first);
  // A temporary file left beside the store by either run would show up in this list.
  EXPECT_EQ(Names(), (std::vector<std::string>{"KELVANTO.INI", "KELVANTO.STP"}));
}

TEST_F(Conversion, TheOldFileIsFoundWhateverTheCaseOfItsName) {
  // On a case-sensitive host file system this name does not match KELVANTO.INI directly, so the
  // lookup has to ignore case as DOS does. The store still comes out under its upper-case name.
  WriteFile("Kelvanto.ini", IniText(ThreeMenusOfTwo()));
  EXPECT_EQ(Convert(), 1);
  std::string store;
  ASSERT_TRUE(ReadFile("KELVANTO.STP", store));
  EXPECT_EQ(store, ExpectedStore(ThreeMenusOfTwo()));
}

}  // namespace
