// A tree of desktop entries with one of each rule, imported into an empty store, into one that
// has a menu of a kind's title, twice, and as a dry run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importer/import_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

// The entry made from this name goes on with "é" and an "x" after the 79 bytes, yet the stored
// name must be exactly these 79: the two-byte letter is dropped whole rather than split, and the
// "x" behind it is not pulled up into its place.
const std::string LongName = "Long" + std::string(75, 'n');  // 79 bytes, "é" makes 81

// The tree holds 22 entries, 2 in home, 9 in sys1 and 11 in sys2. Ten are taken and twelve passed
// over, and the tests repeat these totals, so an entry added here changes Expected(), the list of
// reasons and the printed counts.
class RuleTreeTest : public ImportTest {
 protected:
  // The base SetUp comes first because it makes the tree that the entries are written to. The
  // default results also need XFCE as the current desktop, which is not set here; the tests that
  // want another one set it themselves.
  void SetUp() override {
    ImportTest::SetUp();
    // LC_ALL decides over LANG, so a test that wants another language through LANG has to clear
    // this first. The menu titles stay English because this tree has no desktop-directories files.
    SetEnv("LC_ALL", "de_DE.UTF-8");
    std::string calculator = MakeProgram("calc-bin");
    WriteApp("home", "editor.desktop", "Name=Editor\nCategories=Utility;TextEditor;\n");
    // A bare Hidden entry in the user's folder also masks the valid sys2 entry with the same file
    // name. Both count as skipped, each for its own reason.
    WriteEntry("home", "unwanted.desktop", "[Desktop Entry]\nHidden=true\n");
    // Same id as the editor in home, which is found first, so this name must not turn up in the
    // store.
    WriteApp("sys1", "editor.desktop", "Name=System Editor\nCategories=Utility;\n");
    WriteApp("sys1", "browser.desktop",
             "Name=Browser\nName[de]=Netzseher\nName[fr]=Navigateur\nCategories=Network;\n");
    WriteApp("sys1", "hidden.desktop", "Name=Gone\nHidden=true\nCategories=Utility;\n");
    WriteApp("sys1", "nodisplay.desktop", "Name=Helper\nNoDisplay=true\n");
    WriteApp("sys1", "otherdesk.desktop", "Name=Elsewhere\nOnlyShowIn=KDE;\n");
    WriteApp("sys1", "notxfce.desktop", "Name=Not On Xfce\nNotShowIn=XFCE;\nCategories=Office;\n");
    WriteApp("sys1", "shownxfce.desktop",
             "Name=Panel Tool\nOnlyShowIn=GNOME;XFCE;\nCategories=Settings;\n");
    // An absolute TryExec path to a file that does not exist; the next entry does the same with a
    // bare name, which has to be looked for in PATH.
    WriteApp("sys1", "missingtry.desktop",
             "Name=Absent\nTryExec=" + dir_.File("no-such-bin") + "\nCategories=Utility;\n");
    WriteApp("sys1", "missingbare.desktop",
             "Name=Absent Too\nTryExec=kelvanto-no-such-program\nCategories=Utility;\n");
    WriteApp("sys2", "tryok.desktop",
             "Name=Calculator\nTryExec=" + calculator + "\nCategories=Utility;Calculator;\n");
    WriteApp("sys2", "shelltool.desktop", "Name=Shell Tool\nTryExec=sh\nCategories=Utility;\n");
    WriteApp("sys2", "nocat.desktop", "Name=Loner\n");
    // GTK names no menu, so it must not send the entry to "Other"; Graphics decides, and
    // Development makes no second item.
    WriteApp("sys2", "twocat.desktop", "Name=Drawing\nCategories=GTK;Graphics;Development;\n");
    WriteEntry("sys2", "link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=http://x/\n");
    // An entry in a subfolder is found too, and its command keeps the subfolder.
    WriteApp("sys2", "kde/konsole.desktop", "Name=Konsole\nCategories=Qt;System;\n");
    // The two bytes are "üß" in Latin-1 and not valid UTF-8, so the entry is passed over instead
    // of being stored with a garbled name.
    WriteApp("sys2", "latin1.desktop", "Name=Gr\xFC\xDF\nCategories=Utility;\n");
    WriteApp("sys2", "long.desktop", "Name=" + LongName + "\xC3\xA9x\nCategories=Utility;\n");
    // The blank in the file name is what makes Item() expect a quoted command.
    WriteApp("sys2", "my tool.desktop", "Name=My Tool\nCategories=Utility;\n");
    WriteApp("sys2", "unwanted.desktop", "Name=Unwanted\nCategories=Utility;\n");
    // Written with WriteEntry because WriteApp would put in its own Exec line, and this entry
    // needs Exec=kvmain.
    WriteEntry("sys2", "kelvanto.desktop",
               "[Desktop Entry]\nType=Application\nName=Kelvanto\nExec=kvmain\n"
               "Categories=Utility;\n");
  }

  // The expected record for one taken entry. Its command is the DOS path of the desktop file
  // itself, not the program on the Exec line, and its working directory is the home folder
  // whichever folder the entry came from.
  StoredItem Item(const std::string& menu, const std::string& name, const std::string& folder,
                  const std::string& file, int seq) const {
    std::string command = Dos(AppsDir(folder) + "/" + file);
    // A path with a blank has to be quoted to stay one word of the command line.
    if (command.find(' ') != std::string::npos) command = "\"" + command + "\"";
    return {menu, name, command, HomeWorkPath(), 0, seq};
  }

  // Every taken entry, in the order of its menu and by name within it.
  std::vector<StoredItem> Expected(int firstSeq = 1) const {
    // Sequence numbers run on through all menus instead of starting again in each. With two
    // records already in the store, firstSeq is 3 and the last item, "Loner", gets 12.
    int seq = firstSeq;
    return {
        Item("Graphics", "Drawing", "sys2", "twocat.desktop", seq),
        Item("Internet", "Netzseher", "sys1", "browser.desktop", seq + 1),
        Item("Settings", "Panel Tool", "sys1", "shownxfce.desktop", seq + 2),
        Item("System", "Konsole", "sys2", "kde/konsole.desktop", seq + 3),
        Item("Accessories", "Calculator", "sys2", "tryok.desktop", seq + 4),
        Item("Accessories", "Editor", "home", "editor.desktop", seq + 5),
        Item("Accessories", LongName, "sys2", "long.desktop", seq + 6),
        Item("Accessories", "My Tool", "sys2", "my tool.desktop", seq + 7),
        Item("Accessories", "Shell Tool", "sys2", "shelltool.desktop", seq + 8),
        Item("Other", "Loner", "sys2", "nocat.desktop", seq + 9),
    };
  }
};

TEST_F(RuleTreeTest, AnEmptyStoreGetsOneMenuPerKindInTheirOrder) {
  RunOutcome run = Import();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  StoredMenus stored = ReadBack();
  // The order is that of the kinds, not of the alphabet: Accessories comes after System. A kind
  // whose entries were all passed over, such as Office here, gets no menu.
  EXPECT_EQ(stored.titles, (std::vector<std::string>{"Graphics", "Internet", "Settings", "System",
                                                     "Accessories", "Other"}));
  EXPECT_EQ(stored.items, Expected());
  // The 22 counts files, so an entry hidden behind an earlier one with its id is included: 10
  // added + 12 skipped.
  EXPECT_NE(run.out.find("Added 10 items from 22 entries: 0 in their menus already, 12 skipped"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Made menu \"Accessories\": 5 items"), std::string::npos) << run.out;
}

TEST_F(RuleTreeTest, AStoreFileThatIsNotThereIsMadeWithTheDefaults) {
  Import();
  std::vector<unsigned char> bytes = ReadBytes(Store());
  // A fixed part of 3124 bytes and then 344 for each record: 3124 + 10 * 344 = 6564.
  ASSERT_EQ(bytes.size(), 3124u + 10 * 344u);
  EXPECT_EQ(WordAt(bytes, 1800 + 920), 1) << "fInfoBar";
  EXPECT_EQ(WordAt(bytes, 1800 + 926), 10) << "nItems";
  // Slots are 34 bytes apart from offset 934 of the block at 1800, so this word of slot 8 lies at
  // 1800 + 934 + 272 + 10 = 3016.
  EXPECT_EQ(WordAt(bytes, 1800 + 934 + 34 * 8 + 10), -1) << "slot 8 shows nothing";
}

TEST_F(RuleTreeTest, VerboseTellsWhyEachEntryWasPassedOver) {
  RunOutcome run = Import({"--verbose"});
  ASSERT_EQ(run.status, 0) << run.err;
  // One line for each of the 12 skipped entries. For a shared id, the later file is the one
  // reported, whether the earlier one was taken (editor) or was itself hidden (unwanted).
  const std::pair<const char*, std::string> reasons[] = {
      {"Hidden", AppsDir("home") + "/unwanted.desktop"},
      {"Hidden", AppsDir("sys1") + "/hidden.desktop"},
      {"NoDisplay", AppsDir("sys1") + "/nodisplay.desktop"},
      {"not shown on this desktop", AppsDir("sys1") + "/otherdesk.desktop"},
      {"not shown on this desktop", AppsDir("sys1") + "/notxfce.desktop"},
      {"TryExec program missing", AppsDir("sys1") + "/missingtry.desktop"},
      {"TryExec program missing", AppsDir("sys1") + "/missingbare.desktop"},
      {"not an application", AppsDir("sys2") + "/link.desktop"},
      {"the bar's own entry", AppsDir("sys2") + "/kelvanto.desktop"},
      {"not UTF-8", AppsDir("sys2") + "/latin1.desktop"},
      {"an earlier entry has its id", AppsDir("sys1") + "/editor.desktop"},
      {"an earlier entry has its id", AppsDir("sys2") + "/unwanted.desktop"},
  };
  // The leading blanks and the line end are part of the search, so the reason and the host path
  // must make up the end of a line exactly.
  for (const auto& [why, path] : reasons) {
    EXPECT_NE(run.out.find(std::string("  ") + why + ": " + path + "\n"), std::string::npos)
        << why << " " << path << "\n"
        << run.out;
  }
  // The same entry is passed over again in this run, so its reason is missing only because the
  // option is.
  RunOutcome quiet = Import();
  EXPECT_EQ(quiet.out.find("NoDisplay"), std::string::npos) << quiet.out;
}

TEST_F(RuleTreeTest, WithoutADesktopOnlyShowInHidesAndNotShowInShows) {
  SetEnv("XDG_CURRENT_DESKTOP", "");
  ASSERT_EQ(Import().status, 0);
  StoredMenus stored = ReadBack();
  std::vector<std::string> names;
  for (const StoredItem& item : stored.items) names.push_back(item.name);
  // With no desktop named, an OnlyShowIn list has nothing to match and hides its entry, while a
  // NotShowIn list has nothing to exclude and lets it through.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Panel Tool"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Not On Xfce"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Elsewhere"), 0);
}

TEST_F(RuleTreeTest, AnyOfSeveralDesktopsCounts) {
  // The variable is a list separated by colons. KDE in second place is enough to show "Elsewhere",
  // and since neither name is XFCE, "Not On Xfce" is shown as well.
  SetEnv("XDG_CURRENT_DESKTOP", "ubuntu:KDE");
  ASSERT_EQ(Import().status, 0);
  std::vector<std::string> names;
  for (const StoredItem& item : ReadBack().items) names.push_back(item.name);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Elsewhere"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Not On Xfce"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Panel Tool"), 0);
}

TEST_F(RuleTreeTest, WithoutTheLanguageTheNameIsThePlainOne) {
  SetEnv("LC_ALL", nullptr);
  SetEnv("LANG", "fr_FR.UTF-8");
  ASSERT_EQ(Import().status, 0);
  // Record 1 is the browser: Graphics comes first with one item, then Internet.
  EXPECT_EQ(ReadBack().items[1].name, "Navigateur");
  SetEnv("LANG", "C");
  // Without a fresh store, the browser would count as being in its menu already and would keep the
  // French name from the first run.
  std::remove(Store().c_str());
  ASSERT_EQ(Import().status, 0);
  EXPECT_EQ(ReadBack().items[1].name, "Browser");
}

// The menu of a kind's title takes its items; the menus and items there stay as they were, and
// a command line in another menu does not keep an entry out of its own.
TEST_F(RuleTreeTest, AMenuOfTheSameTitleIsFilled) {
  std::string editor = Dos(AppsDir("home") + "/editor.desktop");
  // The editor's command is already in "Work", which must not stop it from being added to
  // "Accessories".
  MakeStore({"Work", "Accessories"}, {{"Work", {editor}}, {"Accessories", {"C:\\BIN\\OLD"}}});
  std::vector<unsigned char> before = ReadBytes(Store());
  RunOutcome run = Import();
  ASSERT_EQ(run.status, 0) << run.err;
  StoredMenus stored = ReadBack();
  // Menus that were there keep their slots, and the new ones follow in the order of the kinds,
  // leaving out Accessories.
  EXPECT_EQ(stored.titles, (std::vector<std::string>{"Work", "Accessories", "Graphics", "Internet",
                                                     "Settings", "System", "Other"}));
  // MakeStore's records carry a working directory and show value that the import does not use, so
  // a record rewritten by the import would stand out.
  std::vector<StoredItem> expected = {
      {"Work", editor, editor, "C:\\KEEP\\", 2, 1},
      {"Accessories", "C:\\BIN\\OLD", "C:\\BIN\\OLD", "C:\\KEEP\\", 2, 2}};
  // New records go behind all the old ones, so the Accessories items are not next to the one
  // already in that menu.
  for (const StoredItem& item : Expected(3)) expected.push_back(item);
  EXPECT_EQ(stored.items, expected);
  std::vector<unsigned char> after = ReadBytes(Store());
  // The comparisons below read as many bytes from the new file as the old one had, so it must not
  // be shorter.
  ASSERT_GE(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin() + 3124, before.end(), after.begin() + 3124))
      << "the records that were there are unchanged, byte for byte";
  // Two menus of 90 bytes each. The rest of the fixed part is not compared, since new titles and
  // the item count change it.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 2 * 90, after.begin()))
      << "so are the menus that were there";
  EXPECT_NE(run.out.find("Filled menu \"Accessories\": 5 items"), std::string::npos) << run.out;
  // The line end makes sure that a single item is printed as "1 item", not "1 items".
  EXPECT_NE(run.out.find("Made menu \"Other\": 1 item\n"), std::string::npos) << run.out;
}

TEST_F(RuleTreeTest, TheSecondRunAddsNothingAndLeavesTheFileAlone) {
  ASSERT_EQ(Import().status, 0);
  std::vector<unsigned char> first = ReadBytes(Store());
  struct stat before;
  ASSERT_EQ(::stat(Store().c_str(), &before), 0);
  RunOutcome again = Import();
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReadBytes(Store()), first);
  struct stat after;
  ASSERT_EQ(::stat(Store().c_str(), &after), 0);
  // Equal bytes alone would not show a save that put an identical new file in place of the old
  // one; the inode would.
  EXPECT_EQ(after.st_ino, before.st_ino) << "not written again";
  EXPECT_NE(again.out.find("Added 0 items from 22 entries: 10 in their menus already"),
            std::string::npos)
      << again.out;
}

// An entry added since the first run comes in beside the items imported then.
TEST_F(RuleTreeTest, ALaterRunAddsOnlyWhatIsNew) {
  ASSERT_EQ(Import().status, 0);
  WriteApp("sys2", "atlas.desktop", "Name=Atlas\nCategories=Education;Science;\n");
  ASSERT_EQ(Import().status, 0);
  StoredMenus stored = ReadBack();
  EXPECT_EQ(stored.titles.back(), "Education");
  std::vector<StoredItem> expected = Expected();
  // Its number follows the ten from the first run, and its menu is a new one at the end.
  expected.push_back(Item("Education", "Atlas", "sys2", "atlas.desktop", 11));
  EXPECT_EQ(stored.items, expected);
}

TEST_F(RuleTreeTest, ADryRunPrintsWhatItWouldAddAndWritesNothing) {
  RunOutcome run = Import({"--dry-run"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(FileExists(Store())) << "no store is made";
  // The listing gives the items by name, so Calculator comes first, with the command that would be
  // stored.
  EXPECT_NE(run.out.find("Would make menu \"Accessories\": 5 items\n"
                         "    Calculator  " +
                         Dos(AppsDir("sys2") + "/tryok.desktop") + "\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Would add 10 items"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Nothing was written."), std::string::npos) << run.out;

  // The second half runs against an existing store, where the wording changes from "make" to
  // "fill" and the file must keep its bytes.
  MakeStore({"Accessories"}, {{"Accessories", {"C:\\BIN\\OLD"}}});
  std::vector<unsigned char> before = ReadBytes(Store());
  run = Import({"--dry-run"});
  EXPECT_EQ(ReadBytes(Store()), before);
  EXPECT_NE(run.out.find("Would fill menu \"Accessories\": 5 items"), std::string::npos) << run.out;
}

}  // namespace
