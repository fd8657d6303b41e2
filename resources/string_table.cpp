// The program's string table, loaded by number.
#include <cstring>

#include "platform/win/user.h"
#include "resources/string_table.h"

namespace {

struct StringEntry {
  UINT id;
  const char* text;
};

constexpr StringEntry Strings[] = {
    {1, "10 Startup commands maximum!"},
    {2, "Kelvanto is already running!"},
    {5, "End Windows session?"},
    {6, "Menu At Bottom"},
    {7, "Menu At Top"},
    {8, "Out of memory condition"},
    {9, "File not found"},
    {10, "Path not found"},
    {11, "Attempt to dynamically link task"},
    {12, "Library requires separate data\n"},
    {13, "segments for each task"},
    {14, "Incorrect Windows version"},
    {15, "Non-Windows or invalid .EXE file"},
    {16, "Specified file is an OS/2 program"},
    {17, "Unknown type of .EXE file"},
    {18, "Attempt in protected mode to load\n"},
    {19, "an .EXE file for earlier Windows version"},
    {20, "Attempt to load a second instance of an\n"},
    {21, ".EXE with multiple, writeable data segments"},
    {22, "Attempt in large frame EMS mode to load\n"},
    {23, "a second instance of an application that\n"},
    {24, "to certain nonshareable DLLs already in use"},
    {25, "Attempt to load protected mode program\n"},
    {26, "in real mode environment"},
    {27, "File not loaded; error code = "},
    {28, "The File Was Not Loaded"},
    {29, "Maximum Menues Exeeded."},
    {30, "Place <%s> into menu <%s> as <%s>"},
    {31, "Maximum Menu Items Exeeded."},
    {32, "Delete item <%s> from Kelvanto?"},
    {36, "InfoBar On"},
    {37, "InfoBar Off"},
    {38, "Restart Windows?"},
    {39, "Reboot System?"},
    {40, "Exit Kelvanto?"},
    {41, "The changes could not be saved to %s"},
    {42, "Kelvanto keeps no changes: its directory has no DOS name (%s).\n%s"},
    {43, "it lies on no drive"},
    {44, "its name is too long"},
    {45, "Kelvanto keeps no changes: the data directory %s %s."},
    {46, "does not exist"},
    {47, "may not be written"},
    {48, "has no DOS name"},
    {50, "The path of the dropped file is longer than 126 characters."},
    {51, "The program is longer than 99 characters."},
    {52, "The work path is longer than 99 characters."},
    {53, "Another program changed the menus meanwhile. Nothing was changed."},
};

}  // namespace

const char* FindResourceString(UINT id) {
  for (const auto& entry : Strings) {
    if (entry.id == id) return entry.text;
  }
  return nullptr;
}

int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const char* text = FindResourceString(id);
  if (text == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  int length = int(std::strlen(text));
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return length;
}
