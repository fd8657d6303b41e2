#include "tests/store/store_fixture.h"

#include <cstdio>

#include "platform/host/drive_map.h"

bool SetProgramDirTo(const std::string& hostDir) {
  std::string dos;
  if (!host::HostToDos(hostDir, dos)) return false;
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s\\", dos.c_str());
  return true;
}

void StoreFileTest::SetUp() {
  ASSERT_FALSE(dir_.Path().empty());
  ASSERT_TRUE(SetProgramDirTo(dir_.Path()));
  ResetStoreTables();
}

void StoreFileTest::TearDown() {
  ResetStoreTables();
}
