/*
 * Picks the user's home directory: an unset, empty or relative HOME falls through to the account
 * entry, held to the same leading-slash test.
 */
#include "platform/host/home_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* account = ::getpwuid(::getuid());
  if (account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/') {
    return account->pw_dir;
  }
  return "";
}

}  // namespace host
