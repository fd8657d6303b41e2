// Where the single-instance lock lives and how it is taken. Only a directory no other user can
// reach will do: a lock that someone else can hold, remove or swap lets two bars run, or none.
#pragma once

#include <sys/types.h>

#include <string>

// The directories the lock may live in, in the order they are tried.
struct LockPlaces {
  std::string runtimeDir;  // $XDG_RUNTIME_DIR, used only when the user's own with mode 0700
  std::string homeDir;     // its .cache/kelvanto is made 0700 and used next
  std::string
      programDir;  // the program's own directory, when the user's and not writable by others
};

// The places of this process: its environment and the directory of its program file.
LockPlaces LockPlacesOfThisProcess();

enum class LockResult {
  Taken,          // this process holds the lock until it ends
  HeldByAnother,  // a bar of this user on this display runs
  NoPrivatePlace  // no directory of the list is safe to hold a lock in
};

// Takes the lock named by key ("kvmain-<key>.lock") in the first safe place. On Taken the lock
// file holds this process's id, and its descriptor stays open for the life of the process.
LockResult TakeInstanceLock(const LockPlaces& places, const std::string& key);

// The process id of the bar holding the lock of key, 0 when no bar holds it.
pid_t InstanceLockHolder(const LockPlaces& places, const std::string& key);
