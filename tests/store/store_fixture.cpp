/*
 * Clears the shared store tables on both sides of a test, so records left in them reach no other
 * test.
 */
#include "tests/store/store_fixture.h"

void StoreFileTest::SetUp() {
  ASSERT_FALSE(dir_.Path().empty());
  ASSERT_TRUE(SetProgramDirTo(dir_.Path()));
  ResetStoreTables();
}

void StoreFileTest::TearDown() {
  ResetStoreTables();
}
