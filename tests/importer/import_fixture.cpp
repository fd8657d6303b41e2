/*
 * Gives an import test its private tree and environment, and runs kvimport inside the test process
 * instead of starting a program. The store tables are global and shared with the importer, so
 * Import, ReadBack and MakeStore each clear them when they finish; what passes from one to the
 * next goes through the store file. A test usually writes entries, perhaps makes a store, imports,
 * and reads the result back. SetUp saves the environment before changing it, and TearDown puts it
 * back.
 */
#include "tests/importer/import_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "importer/import_run.h"
#include "platform/host/drive_map.h"
#include "store/bounded_text.h"
#include "store/store_file.h"
#include "store/tables.h"

namespace {

// Only the variables listed here are saved and restored. One that SetUp or a test changes without
// being in this list would keep its new value for the tests that follow.
constexpr const char* EnvNames[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS",  "XDG_CURRENT_DESKTOP",
                                    "LC_ALL",        "LC_MESSAGES",    "LANG",
                                    "HOME",          "KELVANTO_DRIVES"};

// Makes each directory on the way down: "/a/b" gives "/", "/a/" and "/a/b/", the first from the
// empty part before the leading slash. Results of mkdir are not looked at, so directories that
// exist already do no harm.
void MakeDirs(const std::string& path) {
  std::string partial;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    partial += part + "/";
    ::mkdir(partial.c_str(), 0755);
  }
}

}  // namespace

// GoogleTest prints items through this when a comparison fails.
std::ostream& operator<<(std::ostream& out, const StoredItem& item) {
  return out << "{" << item.menu << " | " << item.name << " | " << item.command << " | "
             << item.workDir << " | show " << item.show << " | seq " << item.seq << "}";
}

void ImportTest::SetUp() {
  for (const char* name : EnvNames) {
    const char* value = std::getenv(name);
    // An unset variable is kept as nullopt, apart from one set to an empty text, so that TearDown
    // can unset it again.
    savedEnv_.emplace_back(name,
                           value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  ::unsetenv("KELVANTO_DRIVES");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
  SetEnv("LC_ALL", "C.UTF-8");
  SetEnv("XDG_DATA_HOME", dir_.File("data").c_str());
  // The order matters: when two directories hold an entry of the same id, the one in the earlier
  // directory counts.
  SetEnv("XDG_DATA_DIRS", (dir_.File("sys1") + ":" + dir_.File("sys2")).c_str());
  SetEnv("XDG_CURRENT_DESKTOP", "XFCE");
  SetEnv("HOME", dir_.File("home").c_str());
  MakeDirs(dir_.File("home"));
  for (const char* folder : {"home", "sys1", "sys2"}) MakeDirs(AppsDir(folder));
  host::ResetDrives();
  ResetStoreTables();
}

void ImportTest::TearDown() {
  for (const auto& [name, value] : savedEnv_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  host::ResetDrives();
  ResetStoreTables();
}

std::string ImportTest::AppsDir(const std::string& folder) const {
  // "home" stands for data/applications, as XDG_DATA_HOME points at data; the directory called
  // home is only what HOME names.
  return dir_.File((folder == "home" ? std::string("data") : folder) + "/applications");
}

void ImportTest::WriteEntry(const std::string& folder, const std::string& name,
                            const std::string& text) const {
  std::string path = AppsDir(folder) + "/" + name;
  // The name may have a directory in it, such as "kde/konsole.desktop", so the path up to the last
  // slash is made first.
  MakeDirs(path.substr(0, path.rfind('/')));
  std::ofstream(path, std::ios::binary) << text;
}

void ImportTest::WriteApp(const std::string& folder, const std::string& name,
                          const std::string& lines) const {
  WriteEntry(folder, name, "[Desktop Entry]\nType=Application\nExec=program %U\n" + lines);
}

std::string ImportTest::MakeProgram(const std::string& name) const {
  std::string path = dir_.File(name);
  std::ofstream(path) << "#!/bin/sh\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

void ImportTest::SetEnv(const char* name, const char* value) {
  if (value != nullptr) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

std::string ImportTest::Dos(const std::string& hostPath) const {
  std::string dos;
  // EXPECT and not ASSERT, because a GoogleTest ASSERT can only return from a void function.
  EXPECT_TRUE(host::HostToDos(hostPath, dos)) << hostPath;
  return dos;
}

RunOutcome ImportTest::Import(std::vector<std::string> args, bool withStore) {
  bool named = false;
  // Looks for the prefix, so both "--store" and "--store=FILE" count as naming a store.
  for (const std::string& a : args) named = named || a.rfind("--store", 0) == 0;
  if (withStore && !named) {
    args.push_back("--store");
    args.push_back(Store());
  }
  std::vector<const char*> argv{"kvimport"};
  // These pointers lead into the strings of args, so args must have its final contents before this
  // loop and stay unchanged until the run ends.
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  RunOutcome outcome;
  outcome.status = RunKvimport(int(argv.size()), argv.data(), out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  ResetStoreTables();
  return outcome;
}

StoredMenus ImportTest::ReadBack() const {
  StoredMenus stored;
  EXPECT_EQ(ReadStoreFile(Dos(Store()).c_str()), StoreFileRead::Read);
  // Slots not in use are passed over, so a position in titles equals the slot number only while
  // there is no gap before it.
  for (const MENUREC& slot : MenuTable) {
    if (slot.bInUse != 0) stored.titles.emplace_back(slot.szName);
  }
  for (int k = 0; k < RecordsHeld(); ++k) {
    const ITEMREC& item = *ItemTable[k];
    // A record holds just the slot number of its menu. The title is looked up and copied here,
    // before the tables are cleared.
    stored.items.push_back({MenuTable[item.bMenu].szName, item.szName, item.szCommand,
                            item.szWorkDir, item.bShow, item.bSeq});
  }
  ResetStoreTables();
  return stored;
}

void ImportTest::MakeStore(const std::vector<std::string>& titles,
                           const std::map<std::string, std::vector<std::string>>& items) const {
  ResetStoreTables();
  SetStoreDefaults();
  // Counts through all menus and does not start again at each, so the sequence numbers run on: two
  // menus of one item each get 1 and 2.
  int h = 0;
  for (std::size_t s = 0; s < titles.size(); ++s) {
    CopyText(MenuTable[s].szName, MenuNameSize, titles[s].c_str());
    MenuTable[s].bIndex = BYTE(s);
    MenuTable[s].bInUse = 1;
    auto found = items.find(titles[s]);
    // A title without items still makes a menu. Items under a title that is not in titles are
    // never reached.
    if (found == items.end()) continue;
    for (const std::string& command : found->second) {
      ItemTable[h] = std::make_unique<ITEMREC>();
      CopyText(ItemTable[h]->szName, ItemNameSize, command.c_str());
      CopyText(ItemTable[h]->szCommand, CommandSize, command.c_str());
      // This directory and the show value 2 differ from the home directory and 0 that an import
      // writes, so a test can tell old items from imported ones.
      CopyText(ItemTable[h]->szWorkDir, WorkDirSize, "C:\\KEEP\\");
      ItemTable[h]->bShow = 2;
      ItemTable[h]->bMenu = BYTE(s);
      ItemTable[h]->bSeq = BYTE(h + 1);
      ItemTable[h]->bInUse = 1;
      ++h;
    }
  }
  ASSERT_EQ(SaveStoreTo(Dos(Store()).c_str()), 1);
  ResetStoreTables();
}
