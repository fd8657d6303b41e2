// The C run time's path split and upper-casing.
#include <cstring>

#include "platform/win/dos.h"

namespace {

// A part too long for its array is cut to PathPartSize - 1 characters; a length of 0 gives an
// empty string.
void CopyPart(char* part, const char* from, size_t length) {
  if (length > PathPartSize - 1) length = PathPartSize - 1;
  std::memcpy(part, from, length);
  part[length] = '\0';
}

}  // namespace

// C:\DIR\A.B.TXT gives "C:", "\DIR\", "A.B" and ".TXT". The directory is taken off before the last
// dot is sought, so a dot in a directory name starts no extension.
void SplitPath(const char* text, PathParts& parts) {
  size_t length = std::strlen(text);
  size_t driveLength = (length >= 2 && text[1] == ':') ? 2 : 0;
  CopyPart(parts.drive, text, driveLength);

  const char* rest = text + driveLength;
  size_t restLength = length - driveLength;
  size_t dirLength = 0;
  for (size_t i = 0; i < restLength; ++i) {
    if (rest[i] == '\\' || rest[i] == '/') dirLength = i + 1;
  }
  CopyPart(parts.dir, rest, dirLength);

  const char* file = rest + dirLength;
  size_t fileLength = restLength - dirLength;
  size_t nameLength = fileLength;
  for (size_t i = 0; i < fileLength; ++i) {
    if (file[i] == '.') nameLength = i;
  }
  CopyPart(parts.name, file, nameLength);
  CopyPart(parts.ext, file + nameLength, fileLength - nameLength);
}

// Works in place, and bytes outside a to z, accented letters among them, stay as they are.
void UpperCaseAscii(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = char(*text - 'a' + 'A');
  }
}
