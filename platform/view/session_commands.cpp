#include "platform/view/session_commands.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/win/user.h"

extern char** environ;

namespace {

const char* FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : fallback;
}

}  // namespace

const char* SessionCommandFor(DWORD returnCode) {
  // Defaults suit a systemd desktop: a restart ends the session, so the display manager
  // offers a new one.
  switch (returnCode) {
    case EW_REBOOTSYSTEM:
      return FromEnvironment("KELVANTO_REBOOT_CMD", "systemctl reboot");
    case EW_RESTARTWINDOWS:
      return FromEnvironment("KELVANTO_RESTART_CMD",
                             "loginctl terminate-session \"$XDG_SESSION_ID\"");
    default:
      return FromEnvironment("KELVANTO_LOGOUT_CMD",
                             "loginctl terminate-session \"$XDG_SESSION_ID\"");
  }
}

BOOL RunSessionCommand(DWORD returnCode) {
  // The command is the user's own setting, so the shell reads it as written.
  const char* command = SessionCommandFor(returnCode);
  char shell[] = "/bin/sh", dashC[] = "-c";
  char* argv[] = {shell, dashC, const_cast<char*>(command), nullptr};
  pid_t child;
  if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return FALSE;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return FALSE;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? TRUE : FALSE;
}
