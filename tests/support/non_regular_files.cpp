/*
 * Creates each kind of file system entry with a single call, except the unreadable file, which is
 * written first and then stripped of its permissions.
 */
#include "tests/support/non_regular_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

bool MakeThing(const std::string& path, Thing thing, const std::string& content) {
  switch (thing) {
    case Thing::Fifo:
      return ::mkfifo(path.c_str(), 0644) == 0;
    case Thing::Directory:
      return ::mkdir(path.c_str(), 0755) == 0;
    case Thing::LinkToDevZero:
      return ::symlink("/dev/zero", path.c_str()) == 0;
    case Thing::DanglingLink:
      return ::symlink((path + ".nowhere").c_str(), path.c_str()) == 0;
    case Thing::Unreadable: {
      // The temporary stream closes at the end of this statement, so the content is written before
      // the mode changes.
      std::ofstream(path, std::ios::binary) << content;
      return ::chmod(path.c_str(), 0) == 0;
    }
  }
  return false;
}
