// The program's string table, loaded by number.
#include <cstring>

#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

// One text and the number it is looked up by. The text is a literal, so a pointer to it stays good
// for the whole run.
struct StringEntry {
  UINT id;
  const char* text;
};

// Searched from the front by number, so gaps (3, 4, 33 to 35, 49) do no harm, and of two entries
// with one number the first would win. A text with %s is a format whose caller must supply as many
// strings in that order: three for PlaceItemQuestion. A text ending in a line break goes on in the
// next number, as 12 does in 13.
constexpr StringEntry Strings[] = {
    {string_ids::TenStartupCommandsMaximum, "10 Startup commands maximum!"},
    {string_ids::AlreadyRunning, "Kelvanto is already running!"},
    {string_ids::EndSessionQuestion, "End Windows session?"},
    {string_ids::MenuAtBottom, "Menu At Bottom"},
    {string_ids::MenuAtTop, "Menu At Top"},
    {string_ids::OutOfMemory, "Out of memory condition"},
    {string_ids::FileNotFound, "File not found"},
    {string_ids::PathNotFound, "Path not found"},
    {string_ids::DynamicLink, "Attempt to dynamically link task"},
    {string_ids::SeparateData1, "Library requires separate data\n"},
    {string_ids::SeparateData2, "segments for each task"},
    {string_ids::WindowsVersion, "Incorrect Windows version"},
    {string_ids::InvalidExe, "Non-Windows or invalid .EXE file"},
    {string_ids::Os2Program, "Specified file is an OS/2 program"},
    {string_ids::UnknownExe, "Unknown type of .EXE file"},
    {string_ids::EarlierVersion1, "Attempt in protected mode to load\n"},
    {string_ids::EarlierVersion2, "an .EXE file for earlier Windows version"},
    {string_ids::SecondInstance1, "Attempt to load a second instance of an\n"},
    {string_ids::SecondInstance2, ".EXE with multiple, writeable data segments"},
    {string_ids::LargeFrameEms1, "Attempt in large frame EMS mode to load\n"},
    {string_ids::LargeFrameEms2, "a second instance of an application that\n"},
    {string_ids::LargeFrameEms3, "to certain nonshareable DLLs already in use"},
    {string_ids::ProtectedMode1, "Attempt to load protected mode program\n"},
    {string_ids::ProtectedMode2, "in real mode environment"},
    {string_ids::FailureCode, "File not loaded; error code = "},
    {string_ids::StartFailureCaption, "The File Was Not Loaded"},
    {string_ids::MenusExceeded, "Maximum Menues Exeeded."},
    {string_ids::PlaceItemQuestion, "Place <%s> into menu <%s> as <%s>"},
    {string_ids::ItemsExceeded, "Maximum Menu Items Exeeded."},
    {string_ids::DeleteItemQuestion, "Delete item <%s> from Kelvanto?"},
    {string_ids::InfoBarOn, "InfoBar On"},
    {string_ids::InfoBarOff, "InfoBar Off"},
    {string_ids::RestartQuestion, "Restart Windows?"},
    {string_ids::RebootQuestion, "Reboot System?"},
    {string_ids::ExitQuestion, "Exit Kelvanto?"},
    {string_ids::ChangesNotSaved, "The changes could not be saved to %s"},
    {string_ids::ProgramDirWithoutDosName,
     "Kelvanto keeps no changes: its directory has no DOS name (%s).\n%s"},
    {string_ids::OnNoDrive, "it lies on no drive"},
    {string_ids::NameTooLong, "its name is too long"},
    {string_ids::DataDirUnusable, "Kelvanto keeps no changes: the data directory %s %s."},
    {string_ids::DoesNotExist, "does not exist"},
    {string_ids::MayNotBeWritten, "may not be written"},
    {string_ids::HasNoDosName, "has no DOS name"},
    {string_ids::DroppedPathTooLong, "The path of the dropped file is longer than 126 characters."},
    {string_ids::ProgramTooLong, "The program is longer than 99 characters."},
    {string_ids::WorkPathTooLong, "The work path is longer than 99 characters."},
    {string_ids::MenusChangedElsewhere,
     "Another program changed the menus meanwhile. Nothing was changed."},
    {string_ids::DroppedPathHasQuote,
     "The path of the dropped file holds a double quote, which no command line can hold."},
};

}  // namespace

// Hands out the table's own text, uncut and not to be freed. Null tells an unknown number apart
// from an empty text, which LoadString's result of 0 cannot.
const char* FindResourceString(UINT id) {
  for (const auto& entry : Strings) {
    if (entry.id == id) return entry.text;
  }
  return nullptr;
}

// Copies the text into the caller's buffer, cut to fit and terminated, and returns its length
// without the terminator. With a size of 5, "File not found" becomes "File" and the result is 4.
// The instance is ignored, as there is one table.
int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
  // A size of 0 would make the length below -1, which memcpy would take as a huge count.
  if (buffer == nullptr || size <= 0) return 0;
  const char* text = FindResourceString(id);
  if (text == nullptr) {
    // Callers such as Confirmed ignore the result and use the buffer, so it must hold a valid
    // string even for an unknown number.
    buffer[0] = '\0';
    return 0;
  }
  int length = int(std::strlen(text));
  // One byte is kept for the terminator. A result of size - 1 means either an exact fit or a cut
  // text.
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return length;
}
