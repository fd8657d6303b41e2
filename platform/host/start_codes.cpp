/*
 * Sorts errno values into start failure codes, all 32 or below, which keeps them apart from a
 * started instance's 33 and up.
 */
#include "platform/host/start_codes.h"

#include <errno.h>

namespace host {

UINT CodeOfErrno(int error) {
  switch (error) {
    case ENOMEM:
    case EAGAIN:
      return OutOfMemory;
    case ENOENT:
      return FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return PathNotFound;
    case EMFILE:
    case ENFILE:
      return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return AccessDenied;
    case E2BIG:
      return InsufficientMemory;
    case ENOEXEC:
      return InvalidFormat;
    case ELIBBAD:
      return InvalidLibrary;
    case ETXTBSY:
      return SharingViolation;
    // Takes in 0 as well, so no input yields a success code.
    default:
      return GeneralFailure;
  }
}

}  // namespace host
