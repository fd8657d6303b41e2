/*
 * Describes kvmain's switches and usage text to the shared option reader and passes its verdict
 * back unchanged. The store's path in the usage text is worked out from the running program's
 * directory.
 */
#include "programs/kvmain/kvmain_options.h"

#include <string>

#include "platform/host/program_options.h"
#include "platform/host/user_data_dir.h"

int ReadKvmainOptions(int argc, const char* const* argv, KvmainOptions& options, std::ostream& out,
                      std::ostream& err) {
  std::string store = host::ProgramFilesDir(host::RunningProgramDir()) + "/KELVANTO.STP";
  // The switches are pointers into the caller's options, so the reader can set them in place.
  host::ProgramOptions read{
      "kvmain",
      "Usage: kvmain [--replace] [--shell]\n"
      "The Kelvanto launcher bar: menus of your programs along the top of the screen.\n"
      "\n"
      "  --replace  end the bar running on this display, then take its place\n"
      "  --shell    run as the session's shell: start the startup list, refuse to close\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "Store: " +
          store + "\n",
      {{"--replace", &options.replace}, {"--shell", &options.shell}}};
  return host::ReadOptions(read, argc, argv, out, err);
}
