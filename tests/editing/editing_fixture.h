// The bar on the window core with a store of the test's own, and the check that after an
// operation the file, the tables and the bar hold the same menus and items.
#pragma once

#include <string>
#include <vector>

#include "tests/shell/bar_fixture.h"

class EditingTest : public BarTest {
 protected:
  void SetUp() override;

  // Writes the store and creates the bar on it.
  void Start(const StoreImage& image);
  // The store file without the run-time fields of the menu slots, which every build renews.
  std::vector<unsigned char> StoredContents() const;
  // Fails the test where file, tables and bar disagree.
  void ExpectAgreement() const;
  // The bar's user menus as "Title[item|item]", in order.
  std::vector<std::string> OnBar() const;
  // The message boxes shown so far, as their texts; each must be owned by the bar and captioned
  // "Kelvanto!".
  std::vector<std::string> Messages() const;
};

// A store of menus, each with the items named, placed in ItemTable menu by menu.
StoreImage MenusWithItems(const std::vector<std::pair<const char*, std::vector<const char*>>>& m);
