// The list lines of the startup dialog: 80 columns, the command padded, then its length and its
// show code as raw bytes; read back, the command is cut at that length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/startup_lines.h"

namespace {

struct LineCase {
  const char* name;
  std::string command;
  WORD show;
  std::string kept;  // the command the line holds
  WORD showRead;
};

const std::string A76(76, 'A');
const std::string A77(77, 'A');
const std::string A78(78, 'A');

const LineCase LineCases[] = {
    {"Short", "CALC.EXE", 7, "CALC.EXE", 7},
    {"Normal", "C:\\APPS\\WRITE.EXE letter.txt", 5, "C:\\APPS\\WRITE.EXE letter.txt", 5},
    {"FieldLimit", A76, 5, A76, 5},
    {"FullLine", A78, 7, A78, 7},
    // Longer stored lines are cut: the raw columns never land on the text.
    {"SeventyNine", A78 + "B", 5, A78, 5},
    {"Eighty", A78 + "BC", 7, A78, 7},
    {"CutNotInsideACharacter", A77 + "\xC3\xA9", 5, A77, 5},
    // Only the low byte is kept; anything but 5 reads as 7.
    {"ShowZero", "A.EXE", 0, "A.EXE", 7},
    {"ShowOne", "A.EXE", 1, "A.EXE", 7},
    {"ShowHighByte", "A.EXE", 0x0105, "A.EXE", 5},
};

class StartupLines : public testing::TestWithParam<LineCase> {};

TEST_P(StartupLines, HoldCommandLengthAndShow) {
  const LineCase& c = GetParam();
  char line[StartupLineWidth + 1];
  MakeStartupLine(line, c.command.c_str(), c.show);

  std::string expected = c.kept + std::string(78 - c.kept.size(), ' ');
  EXPECT_EQ(std::string(line, 78), expected);
  EXPECT_EQ(static_cast<unsigned char>(line[78]), c.kept.size());
  EXPECT_EQ(static_cast<unsigned char>(line[79]), c.show & 0xFF);
  EXPECT_EQ(line[80], '\0');

  char command[81];
  StartupLineCommand(line, command, sizeof command);
  EXPECT_EQ(std::string(command), c.kept);
  EXPECT_EQ(StartupLineShow(line), c.showRead);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupLines, testing::ValuesIn(LineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list box compares whole lines: the blanks put a command before a longer one that begins
// with it, whatever follows.
TEST(StartupLineOrder, ShorterCommandFirst) {
  char shorter[StartupLineWidth + 1];
  char longer[StartupLineWidth + 1];
  const char* tails[] = {" /X", "!", "/D", "X"};
  for (const char* tail : tails) {
    MakeStartupLine(shorter, "CALC.EXE", 7);
    MakeStartupLine(longer, (std::string("CALC.EXE") + tail).c_str(), 5);
    EXPECT_LT(std::strcmp(shorter, longer), 0) << tail;
  }
}

// A buffer smaller than the command gets a whole-character prefix of it.
TEST(StartupLineCommandBuffer, CutToTheBuffer) {
  char line[StartupLineWidth + 1];
  MakeStartupLine(line,
                  "AB\xC3\xA9"
                  "CD",
                  5);
  char command[4];
  StartupLineCommand(line, command, sizeof command);
  EXPECT_STREQ(command, "AB");
}

}  // namespace
