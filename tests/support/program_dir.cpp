/*
 * Translates a host path to DOS form for ProgramDir, which keeps its old value when the
 * translation fails.
 */
#include "tests/support/program_dir.h"

#include <cstdio>

#include "platform/host/drive_map.h"
#include "store/tables.h"

bool SetProgramDirTo(const std::string& hostDir) {
  std::string dos;
  if (!host::HostToDos(hostDir, dos)) return false;
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s\\", dos.c_str());
  return true;
}
