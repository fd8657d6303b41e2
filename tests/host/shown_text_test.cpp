// Names from the host in the tools' messages: what reaches the terminal of each byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/shown_text.h"

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct ShownCase {
  const char* name;
  std::string bytes;
  std::string shown;
};

// Some literals are split because a hex escape swallows every hex digit after it: "\x9b31m" in one
// piece would take the 3 and the 1 along. In the expected texts the doubled backslash is one real
// character, so the single byte 1B becomes the four characters \x1B.
const ShownCase ShownCases[] = {
    {"PlainPathKeepsItsBackslashes", "C:\\APPS\\EDIT.EXE", "C:\\APPS\\EDIT.EXE"},
    {"Utf8StaysAsItIs",
     "R\xc3\xbc"
     "ckblick \xf0\x9f\x99\x82",
     "R\xc3\xbc"
     "ckblick \xf0\x9f\x99\x82"},
    {"TerminalTitle", "a\x1b]0;PWNED\x07z", "a\\x1B]0;PWNED\\x07z"},
    {"ClearScreen", "\x1b[2J\x1b[H", "\\x1B[2J\\x1B[H"},
    {"LineBreaksAndTabs", "a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
    {"Delete", "a\x7f", "a\\x7F"},
    {"C1ControlInUtf8",
     "a\xc2\x9b"
     "31m",
     "a\\xC2\\x9B31m"},
    {"LoneC1Byte",
     "a\x9b"
     "31m",
     "a\\x9B31m"},
    {"NoSequence", "\xff\xfe", "\\xFF\\xFE"},
    {"CutSequence", "\xe2\x82", "\\xE2\\x82"},
    {"NoBreakSpaceIsNoControl", "a\xc2\xa0z", "a\xc2\xa0z"},
    {"Empty", "", ""},
};

class Shown : public testing::TestWithParam<ShownCase> {};

TEST_P(Shown, SpeaksNoControlToTheTerminal) {
  EXPECT_EQ(ShownText(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, Shown, testing::ValuesIn(ShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
