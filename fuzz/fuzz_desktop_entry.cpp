// Any bytes as a desktop file: the parse takes nothing from outside the main group, the reader
// gives what the parse gives, and an entry that becomes an item fits the item's fields.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "importer/entry_choice.h"
#include "platform/host/desktop_entry.h"
#include "store/records.h"

namespace {

// From no locale at all to one with territory, codeset and modifier, so that the choice among
// localized names is tried in several forms.
constexpr const char* Locales[] = {"", "C", "de_DE.UTF-8@euro", "sr@latin", "x_Y"};

void CheckParse(std::string_view text) {
  for (const char* locale : Locales) {
    host::DesktopEntry entry;
    bool main = host::ParseDesktopEntry(text, locale, entry);
    // Checked in this direction only: a text may contain these characters, for instance inside a
    // comment, and still have no main group.
    if (text.find("[Desktop Entry]") == std::string_view::npos) FUZZ_CHECK(!main);
    if (!main) {
      // A refused text must leave the entry untouched, not half filled.
      FUZZ_CHECK(entry.name.empty() && entry.exec.empty() && entry.categories.empty());
      continue;
    }
    // Escapes only ever shorten a value.
    FUZZ_CHECK(entry.localizedName.size() <= text.size());
    FUZZ_CHECK(entry.exec.size() <= text.size());
    for (const std::string& word : host::DesktopExecWords(entry.exec)) {
      FUZZ_CHECK(word.size() <= entry.exec.size());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckParse(text);

  // Made once and reused; each input overwrites the file of the one before.
  static const std::string path = FuzzDir() + "/fuzz.desktop";
  WriteFuzzFile(path, data, size);
  host::DesktopEntry read;
  host::DesktopFileRead how = host::ReadDesktopFile(path, read);
  if (how == host::DesktopFileRead::Read || how == host::DesktopFileRead::NotUtf8) {
    host::DesktopEntry parsed;
    // The same locale as the reader's is needed, or the localized names could differ without a
    // fault in either.
    FUZZ_CHECK(host::ParseDesktopEntry(text, host::MessagesLocale(), parsed));
    FUZZ_CHECK(parsed.exec == read.exec && parsed.localizedName == read.localizedName &&
               parsed.categories == read.categories);
  }

  Application app;
  if (ChooseEntry(EntryFile{"fuzz.desktop", path}, {"XFCE"}, app) == Skip::Taken) {
    // Strictly less than the field size, which leaves room for the NUL.
    FUZZ_CHECK(!app.name.empty() && app.name.size() < std::size_t(ItemNameSize));
    // Equal lengths show that no NUL sits inside the name, where it would cut the name short in a
    // fixed field.
    FUZZ_CHECK(std::strlen(app.name.c_str()) == app.name.size());
    // Without the cast, bytes of 0x80 and above in UTF-8 names would be negative where char is
    // signed and fail the check.
    for (char c : app.name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    FUZZ_CHECK(app.command.size() < std::size_t(CommandSize));
    FUZZ_CHECK(app.kind >= 0);
  }
  return 0;
}
