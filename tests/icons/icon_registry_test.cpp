// The handles ExtractIcon gives: one per command line, kept for it, none for what names nothing,
// and never a number another icon has, even when the core's numbers come round again.
#include <gtest/gtest.h>

#include "platform/icons/icon_registry.h"
#include "platform/win/shell.h"
#include "platform/window/core.h"

namespace {

TEST(IconRegistryTest, OneHandlePerCommandLine) {
  HICON editor = ExtractIcon(0, "C:\\USR\\BIN\\EDITOR file.txt", 0);
  HICON shell = ExtractIcon(0, "C:\\BIN\\SH", 0);
  ASSERT_NE(editor, 0);
  ASSERT_NE(shell, 0);
  EXPECT_NE(editor, shell);
  EXPECT_EQ(ExtractIcon(0, "C:\\USR\\BIN\\EDITOR file.txt", 0), editor) << "asked again";
  EXPECT_EQ(icons::CommandOfIcon(editor), "C:\\USR\\BIN\\EDITOR file.txt");
  EXPECT_EQ(icons::CommandOfIcon(shell), "C:\\BIN\\SH");
  EXPECT_EQ(icons::CommandOfIcon(HICON(1)), "");
  EXPECT_EQ(ExtractIcon(0, "", 0), 0);
  EXPECT_EQ(ExtractIcon(0, nullptr, 0), 0);
  EXPECT_EQ(ExtractIcon(0, "C:\\BIN\\SH", 1), 0) << "a second icon of the file";
}

TEST(IconRegistryTest, AHandleIsNeverAnotherIconsAfterTheNumbersComeRound) {
  HICON first = ExtractIcon(0, "C:\\BIN\\FIRST", 0);
  wincore::SetNextHandle(WORD(first));
  HICON second = ExtractIcon(0, "C:\\BIN\\SECOND", 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(icons::CommandOfIcon(first), "C:\\BIN\\FIRST");
  EXPECT_EQ(icons::CommandOfIcon(second), "C:\\BIN\\SECOND");
}

}  // namespace
