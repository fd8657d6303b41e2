// Every spelling of one display gives the one lock key.
#include "platform/desktop/display_key.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds a table of display names through DisplayLockKey and compares each result with the key
// written beside it, printing the name on a mismatch.
struct KeyCase {
  const char* name;
  const char* key;
};

class DisplayLockKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DisplayLockKeyTest, GivesTheKey) {
  EXPECT_EQ(DisplayLockKey(GetParam().name), GetParam().key) << GetParam().name;
}

// Screen numbers, leading zeros and local host names drop out: ":1.2" and "localhost:1.0" both
// give "1", while "pc7.lan:12" keeps its host as "pc7_lan_12".
INSTANTIATE_TEST_SUITE_P(
    Names, DisplayLockKeyTest,
    ::testing::Values(KeyCase{":1", "1"}, KeyCase{":1.0", "1"}, KeyCase{":1.2", "1"},
                      KeyCase{"unix:1", "1"}, KeyCase{"localhost:1.0", "1"},
                      KeyCase{"pc7:1.0", "pc7_1"}, KeyCase{"pc7:1", "pc7_1"},
                      KeyCase{"pc7.lan:12", "pc7_lan_12"}, KeyCase{"tcp/pc7:3", "pc7_3"},
                      KeyCase{"pc7::2", "pc7_2"}, KeyCase{":", "0"}, KeyCase{"", "0"},
                      KeyCase{":0334", "334"}, KeyCase{":000", "0"}, KeyCase{"pc7:01.0", "pc7_1"},
                      KeyCase{"a b*:1", "a_b__1"}));

}  // namespace
