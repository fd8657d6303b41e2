// Things that stand where a program expects a regular file: the cases that must neither block a
// reader nor be taken for a file.
#pragma once

#include <string>

enum class Thing { Fifo, Directory, LinkToDevZero, DanglingLink, Unreadable };

// Makes path that kind of thing; an unreadable one is a file holding content that no one may
// read. False, with errno set, when it could not be made.
bool MakeThing(const std::string& path, Thing thing, const std::string& content);
