// A store file read the way the program reads it, from bytes that the file really holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

struct StoreDump {
  std::string path;
  std::string name;   // the file's own name, used in the notes
  std::string error;  // why the file could not be read; empty when it was
  std::uint64_t size = 0;
  MENUREC menus[MenuSlots]{};
  SETTINGSREC settings{};
  std::vector<ITEMREC> items;       // the records the program would read
  std::uint64_t recordsInFile = 0;  // whole records behind the header
  std::vector<std::string> notes;   // what a reader should know about the file
};

// Reads at most the largest store the program writes; never reads a record the file does not
// hold whole. `error` is set when the file is missing, unreadable or shorter than the header.
StoreDump ReadStoreDump(const std::string& path);

// Bytes of a string field as the program takes them: up to the NUL, and never more than the
// width less one.
std::string FieldString(const char* field, int width);
// True when a string field holds no NUL.
bool FieldUnended(const char* field, int width);
