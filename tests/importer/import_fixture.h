// Each import test gets a tree of its own: a home, a user data directory and two system data
// directories whose applications folders the test fills, the environment pointed at them (and
// put back afterwards), and a store file to import into.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// One item as read back from the store, with its menu's title.
struct StoredItem {
  std::string menu, name, command, workDir;
  int show = 0;
  int seq = 0;
  bool operator==(const StoredItem&) const = default;
};

struct StoredMenus {
  std::vector<std::string> titles;  // slots in use, by slot
  std::vector<StoredItem> items;    // records in file order
};

std::ostream& operator<<(std::ostream& out, const StoredItem& item);

struct RunOutcome {
  int status = -1;
  std::string out, err;
};

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Folders: "home" is the user data directory's applications folder, "sys1" and "sys2" those
  // of the system data directories, in this order.
  std::string AppsDir(const std::string& folder) const;
  void WriteEntry(const std::string& folder, const std::string& name,
                  const std::string& text) const;
  // [Desktop Entry] with Type=Application and Exec=program, then the lines given.
  void WriteApp(const std::string& folder, const std::string& name, const std::string& lines) const;
  // An executable file in the tree, for TryExec.
  std::string MakeProgram(const std::string& name) const;

  void SetEnv(const char* name, const char* value);
  std::string Store() const { return dir_.File("KELVANTO.STP"); }
  // The DOS form of a host path in the tree.
  std::string Dos(const std::string& hostPath) const;
  std::string HomeWorkPath() const { return Dos(dir_.File("home")) + "\\"; }

  // Runs kvimport with these arguments; with withStore, --store Store() is added unless the
  // arguments name a store.
  RunOutcome Import(std::vector<std::string> args = {}, bool withStore = true);
  StoredMenus ReadBack() const;
  // Writes a store holding these menus and, in each, items named after their command lines.
  void MakeStore(const std::vector<std::string>& titles,
                 const std::map<std::string, std::vector<std::string>>& items) const;

  TempDir dir_;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};
