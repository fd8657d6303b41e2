/*
 * Loads a store file into a StoreDump in one pass. ReadStoreDump opens the path, reads a bounded
 * number of bytes into a buffer and closes the file before it interprets anything. It then copies
 * out the menu table, the settings and as many whole item records as both the header's count and
 * the buffer allow. A failure sets error and returns early, leaving the tables zeroed and the
 * items empty. Oddities that don't prevent reading become notes, which are added last because they
 * describe the filled dump.
 */
#include "tools/kvdump_read.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads up to `limit` bytes; false on a read error.
bool ReadUpTo(std::FILE* file, std::vector<unsigned char>& bytes, std::size_t limit) {
  // The buffer is sized to the limit first so that fread has room, then cut to what arrived. A
  // file shorter than the limit is no error here; the caller checks the length.
  bytes.resize(limit);
  std::size_t got = std::fread(bytes.data(), 1, limit, file);
  bytes.resize(got);
  return std::ferror(file) == 0;
}

// Clamps the count stored in the header to 0..ItemSlots, so a negative or oversized value can't
// drive the item loop.
int RecordsToRead(std::int16_t nItems) {
  if (nItems < 0) return 0;
  if (nItems > ItemSlots) return ItemSlots;
  return nItems;
}

// Checks the string fields of the loaded dump. Menu slots not in use are skipped, so leftover
// bytes in them raise no note.
void NoteUnendedStrings(StoreDump& dump) {
  auto check = [&dump](const char* field, int width, const std::string& what) {
    if (!FieldUnended(field, width)) return;
    dump.notes.push_back(what + " holds no NUL: shown as the program takes it, " +
                         std::to_string(width - 1) + " characters");
  };
  for (int s = 0; s < MenuSlots; ++s) {
    if (dump.menus[s].bInUse != 0)
      check(dump.menus[s].szName, MenuNameSize, "menu slot " + std::to_string(s) + " szName");
  }
  for (int k = 0; k < StartupLines; ++k) {
    const char* line = dump.settings.szStartup[k];
    check(line, StartupLineSize, "startup line " + std::to_string(k));
    // Lines behind the first empty one are not in use, the same rule StartupLinesInUse applies, so
    // their contents are not checked.
    if (line[0] == '\0') break;
  }
  for (std::size_t k = 0; k < dump.items.size(); ++k) {
    const ITEMREC& item = dump.items[k];
    std::string what = "item " + std::to_string(k);
    check(item.szName, ItemNameSize, what + " szName");
    check(item.szCommand, CommandSize, what + " szCommand");
    check(item.szWorkDir, WorkDirSize, what + " szWorkDir");
  }
}

void NoteRecordCounts(StoreDump& dump) {
  const std::int16_t claimed = dump.settings.nItems;
  if (claimed < 0) {
    dump.notes.push_back("nItems is " + std::to_string(claimed) + ": the program reads no records");
  } else if (claimed > ItemSlots) {
    dump.notes.push_back("nItems is " + std::to_string(claimed) + ": the program reads at most " +
                         std::to_string(ItemSlots));
  }
  // The test for a positive count comes first because the cast would turn a negative one into a
  // huge unsigned number and produce a false note.
  if (claimed > 0 && dump.recordsInFile < std::uint64_t(claimed)) {
    dump.notes.push_back(dump.name + ": file holds " + std::to_string(dump.recordsInFile) +
                         " of the " + std::to_string(claimed) + " item records it claims");
  }
  // Counts the records loaded, not those claimed, so both surplus records and a partial one at the
  // end show up as unread bytes.
  const std::uint64_t used = StoreHeaderBytes + std::uint64_t(ItemBytes) * dump.items.size();
  if (dump.size > used) {
    dump.notes.push_back(std::to_string(dump.size - used) +
                         " bytes behind the records read are not read by the program");
  }
}

}  // namespace

// Stops at width - 1 even without a NUL: a field of width 9 filled with letters yields 8
// characters. The width must be at least 1.
std::string FieldString(const char* field, int width) {
  std::size_t length = 0;
  while (length < std::size_t(width - 1) && field[length] != '\0') ++length;
  return std::string(field, length);
}

bool FieldUnended(const char* field, int width) {
  return std::memchr(field, '\0', std::size_t(width)) == nullptr;
}

StoreDump ReadStoreDump(const std::string& path) {
  StoreDump dump;
  dump.path = path;
  dump.name = BaseName(path);

  // Opened without blocking, so that a FIFO of the name is refused instead of waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    dump.error = "cannot open " + path + ": " + std::strerror(errno);
    return dump;
  }
  struct stat info;
  // The check is made on the open descriptor, not on the path, so it concerns the very file that
  // is read afterwards.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    dump.error = "cannot read " + path + ": not a regular file";
    return dump;
  }
  // On success the stream owns the descriptor and fclose closes both; on failure the descriptor is
  // still open and has to be closed here.
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    dump.error = "cannot read " + path;
    return dump;
  }
  std::vector<unsigned char> bytes;
  bool readAll = ReadUpTo(file, bytes, std::size_t(LargestStoreBytes));
  std::fclose(file);
  if (!readAll) {
    dump.error = "cannot read " + path;
    return dump;
  }
  // The size the file reports, or what was read when it grew or shrank meanwhile.
  dump.size = std::uint64_t(info.st_size);
  // A buffer below the limit means the end of the file was reached, so its length is the exact
  // size. A full buffer may be only the start of a larger file, and then the reported size stands.
  if (bytes.size() < std::size_t(LargestStoreBytes)) dump.size = bytes.size();
  if (bytes.size() < std::size_t(StoreHeaderBytes)) {
    dump.error = dump.name + ": file holds " + std::to_string(bytes.size()) + " of the " +
                 std::to_string(StoreHeaderBytes) + " bytes of its header";
    return dump;
  }

  // The bytes are copied straight into the structs, which works only while their layout matches
  // that of the file. The header length check above must come first.
  std::memcpy(dump.menus, bytes.data(), MenuTableBytes);
  std::memcpy(&dump.settings, bytes.data() + MenuTableBytes, SettingsBytes);
  // Whole records by file size, which may exceed what was loaded; the division drops a partial
  // last record. The next count comes from the buffer and is the one that bounds the copying.
  dump.recordsInFile = (dump.size - StoreHeaderBytes) / ItemBytes;
  const std::size_t available = (bytes.size() - StoreHeaderBytes) / ItemBytes;
  std::size_t toRead = std::size_t(RecordsToRead(dump.settings.nItems));
  if (toRead > available) toRead = available;
  dump.items.resize(toRead);
  for (std::size_t k = 0; k < toRead; ++k)
    std::memcpy(&dump.items[k], bytes.data() + StoreHeaderBytes + k * ItemBytes, ItemBytes);

  // Needs items at its final length, since the unread bytes are worked out from it.
  NoteRecordCounts(dump);
  NoteUnendedStrings(dump);
  return dump;
}
