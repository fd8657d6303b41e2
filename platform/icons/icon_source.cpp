/*
 * Picks an icon name by the kind of program: a desktop entry is read from disk for its own icon
 * value, a document has none, and binaries and batch files fall through to their file name.
 */
#include "platform/icons/icon_source.h"

#include "platform/host/desktop_entry.h"

namespace icons {

std::string IconNameOf(const host::Program& program) {
  switch (program.kind) {
    case host::ProgramKind::Desktop: {
      host::DesktopEntry entry;
      host::DesktopFileRead read = host::ReadDesktopFile(program.file, entry);
      return read == host::DesktopFileRead::Read ? entry.icon : "";
    }
    case host::ProgramKind::Document:
      return "";
    case host::ProgramKind::Binary:
    case host::ProgramKind::Batch:
      break;
  }
  // "/usr/bin/xterm" gives "xterm"; a file without a slash is used whole.
  std::size_t slash = program.file.rfind('/');
  return slash == std::string::npos ? program.file : program.file.substr(slash + 1);
}

}  // namespace icons
