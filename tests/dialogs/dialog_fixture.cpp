/*
 * Supplies the steps that dialog tests queue on a scripted user, and reads the startup list from
 * the store file, from memory and from the open list box in one form, so that the three can be
 * compared. A Step does nothing when it is made; Run applies it to user_, which plays it once a
 * dialog is open. A test therefore calls Start, then Run, and opens the dialog last.
 */
#include "tests/dialogs/dialog_fixture.h"

#include <cstring>

#include "dialogs/startup_lines.h"
#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"

Step Type(int id, const std::string& text) {
  // Captures by value, so a step can sit in a static table long after the arguments are gone.
  return [=](wincore::ScriptedUser& u) { u.ThenType(id, text); };
}
Step Click(int id) {
  return [=](wincore::ScriptedUser& u) { u.ThenClick(id); };
}
Step Focus(int id) {
  return [=](wincore::ScriptedUser& u) { u.ThenFocus(id); };
}
Step Select(int id, int index) {
  return [=](wincore::ScriptedUser& u) { u.ThenSelect(id, index); };
}
Step ClickEntry(int id, int index) {
  return [=](wincore::ScriptedUser& u) {
    // The list is looked up when the step plays, since no dialog exists when the step is made.
    u.ThenInDialog([=](HWND d) { wincore::UserClicksEntry(GetDlgItem(d, id), index); });
  };
}
Step PressReturn() {
  return [](wincore::ScriptedUser& u) { u.ThenPressReturn(); };
}
Step PressEscape() {
  return [](wincore::ScriptedUser& u) { u.ThenPressEscape(); };
}
Step CloseBox() {
  return [](wincore::ScriptedUser& u) { u.ThenInDialog(wincore::UserClosesDialog); };
}
Step Browse(int id, const std::string& dosPath) {
  return [=](wincore::ScriptedUser& u) {
    // The answer is queued before the click, which opens the chooser at once. An empty path stands
    // for a cancelled chooser.
    u.AnswerNextFileChooser(dosPath);
    u.ThenClick(id);
  };
}

Step AnswerBox(int answer) {
  // Must come before the step that brings the box up.
  return [=](wincore::ScriptedUser& u) { u.AnswerNextMessageBox(answer); };
}
Step Keys(const std::vector<wincore::DialogKey>& keys) {
  return [=](wincore::ScriptedUser& u) { u.ThenPressKeys(keys); };
}

void DialogTest::SetUp() {
  BarTest::SetUp();
  // The scratch buffers are global and would carry text over from the test before.
  ResetScratchBuffers();
}

void DialogTest::Start(const StoreImage& image) {
  // The store has to be on disk before the bar is created on it.
  WriteStore(image);
  ASSERT_NE(CreateBar(), 0);
}

void DialogTest::Run(const std::vector<Step>& steps) {
  for (const Step& step : steps) step(user_);
}

StartupEntries DialogTest::FileStartup() const {
  std::vector<unsigned char> bytes = StoreBytes();
  // A file too short to hold the settings leaves this zeroed, which reads as empty lines with show
  // code 0.
  SETTINGSREC settings{};
  if (bytes.size() >= std::size_t(MenuTableBytes + SettingsBytes)) {
    std::memcpy(&settings, bytes.data() + MenuTableBytes, SettingsBytes);
  }
  StartupEntries lines;
  for (int i = 0; i < StartupLines; ++i) {
    // The length is capped at the field's 81 bytes, so a line without a terminator does not run
    // into the next.
    lines.push_back({std::string(settings.szStartup[i], strnlen(settings.szStartup[i], 81)),
                     settings.wStartupShow[i]});
  }
  return lines;
}

StartupEntries DialogTest::MemoryStartup() {
  StartupEntries lines;
  for (int i = 0; i < StartupLines; ++i) {
    lines.push_back({Settings.szStartup[i], Settings.wStartupShow[i]});
  }
  return lines;
}

// Works only while the dialog is open, and splits each line with the dialog's own parsing
// functions.
StartupEntries ListedStartup(HWND dialog) {
  StartupEntries lines;
  int count = int(SendDlgItemMessage(dialog, startup_ids::IdList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char line[128] = {};
    // LB_GETTEXT takes no buffer size, so the length is checked first. It leaves out the
    // terminator, which makes 127 the longest that fits.
    if (SendDlgItemMessage(dialog, startup_ids::IdList, LB_GETTEXTLEN, WPARAM(i), 0) >=
        LRESULT(sizeof line)) {
      ADD_FAILURE() << "line " << i << " too long";
      continue;
    }
    SendDlgItemMessage(dialog, startup_ids::IdList, LB_GETTEXT, WPARAM(i),
                       reinterpret_cast<LPARAM>(line));
    char command[81];
    StartupLineCommand(line, command, sizeof command);
    lines.push_back({command, StartupLineShow(line)});
  }
  return lines;
}
