// Ending the session after a confirmation, and the help index.
#include <string>

#include "resources/resource_ids.h"
#include "tests/shell/bar_fixture.h"

namespace {

// Drives the bar's session commands and its help command by sending it command ids, then checks
// what the scripted user recorded. Each session command must put its own yes/no question, owned by
// the bar, and ask for a session end with its own code only after Yes. The table rows supply id,
// question and code, and the answers are paired with them as a second parameter.
struct SessionCase {
  const char* name;
  UINT id;
  const char* question;
  DWORD returnCode;
};

const SessionCase SessionCases[] = {
    {"ExitWindows", IDM_EXITWINDOWS, "End Windows session?", 0},
    {"RestartWindows", IDM_RESTARTWINDOWS, "Restart Windows?", 0x42},
    {"Reboot", IDM_REBOOT, "Reboot System?", 0x43},
};

class SessionCommandTest : public BarTest,
                           public ::testing::WithParamInterface<std::tuple<SessionCase, int>> {};

TEST_P(SessionCommandTest, ConfirmsThenEndsTheSession) {
  const auto& [c, answer] = GetParam();
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);
  // Queued before the command goes out, because SendMessage returns only after the bar has handled
  // it, question included.
  user_.AnswerNextMessageBox(answer);

  SendMessage(bar, WM_COMMAND, WPARAM(c.id), 0);

  ASSERT_EQ(user_.messageBoxes.size(), 1u);
  const wincore::ShownMessageBox& box = user_.messageBoxes[0];
  EXPECT_EQ(box.owner, bar);
  EXPECT_EQ(box.text, c.question);
  EXPECT_EQ(box.caption, "Kelvanto!");
  EXPECT_EQ(box.style, MB_YESNO | MB_ICONEXCLAMATION);
  if (answer == IDYES) {
    // Comparing the whole list tells code 0 of ExitWindows from no request at all, and also
    // catches a second request.
    EXPECT_EQ(user_.endSessionCodes, std::vector<DWORD>{c.returnCode});
  } else {
    EXPECT_TRUE(user_.endSessionCodes.empty());
  }
  EXPECT_TRUE(IsWindow(bar));  // the bar itself is not closed
}

// Three commands times two answers give six tests, with names ending such as RebootNo.
INSTANTIATE_TEST_SUITE_P(Commands, SessionCommandTest,
                         ::testing::Combine(::testing::ValuesIn(SessionCases),
                                            ::testing::Values(IDYES, IDNO)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == IDYES ? "Yes" : "No");
                         });

// A session end that another program refuses leaves the bar running as it was.
TEST_F(BarTest, RefusedSessionEndLeavesTheBarRunning) {
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);
  user_.endSessionResult = FALSE;
  user_.ThenChooseCommand(bar, IDM_EXITWINDOWS);
  user_.AnswerNextMessageBox(IDYES);

  LoopEnd end = RunMessageLoop();

  // The request is recorded even though it was refused.
  EXPECT_EQ(user_.endSessionCodes, std::vector<DWORD>{0});
  EXPECT_FALSE(end.byQuit);
  EXPECT_TRUE(IsWindow(bar));
}

TEST_F(BarTest, HelpShowsTheIndex) {
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);

  // No answer is queued here, since help must open without a question.
  SendMessage(bar, WM_COMMAND, WPARAM(IDM_HELP), 0);

  ASSERT_EQ(user_.helpRequests.size(), 1u);
  EXPECT_EQ(user_.helpRequests[0].file, "KELVANTO.HLP");
  EXPECT_EQ(user_.helpRequests[0].command, HELP_INDEX);
  EXPECT_EQ(user_.helpRequests[0].data, 0u);
  EXPECT_TRUE(user_.messageBoxes.empty());
}

}  // namespace
