// The Linux figures: plausible on this machine, exact on a proc directory of the test's own,
// and failures where files or drives cannot be read.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "infobar/gauge_types.h"
#include "infobar/infobar_values.h"
#include "infobar/linux_resources.h"
#include "infobar/sampling.h"
#include "platform/host/drive_map.h"
#include "store/tables.h"
#include "tests/infobar/infobar_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using infobartest::InfoBarTest;
using infobartest::RecordingSink;

constexpr int DriveC = 3;
constexpr int DriveD = 4;

// The drive map built from a drive variable of the test's choosing, put back afterwards.
class LinuxResourcesTest : public InfoBarTest {
 protected:
  void SetUp() override {
    InfoBarTest::SetUp();
    const char* drives = std::getenv("KELVANTO_DRIVES");
    hadDrives_ = drives != nullptr;
    if (hadDrives_) savedDrives_ = drives;
    UseDrives(nullptr);
  }
  void TearDown() override {
    UseDrives(hadDrives_ ? savedDrives_.c_str() : nullptr);
    InfoBarTest::TearDown();
  }
  void UseDrives(const char* drives) {
    if (drives != nullptr) {
      ::setenv("KELVANTO_DRIVES", drives, 1);
    } else {
      ::unsetenv("KELVANTO_DRIVES");
    }
    host::ResetDrives();
  }

 private:
  bool hadDrives_ = false;
  std::string savedDrives_;
};

TEST_F(LinuxResourcesTest, FiguresOfThisMachineArePlausible) {
  LinuxResources resources;

  HeapFigures heaps;
  ASSERT_TRUE(resources.SystemHeapInfo(heaps));
  EXPECT_TRUE(heaps.gdiKnown);
  EXPECT_TRUE(heaps.userKnown);
  EXPECT_LE(heaps.gdiFreePercent, 100);
  EXPECT_LE(heaps.userFreePercent, 100);
  EXPECT_GT(heaps.userFreePercent, 0);  // this test's own process runs

  MemoryFigures memory;
  ASSERT_TRUE(resources.MemManInfo(memory));
  EXPECT_GT(memory.totalPages, 0u);
  EXPECT_GT(memory.pageSize, 0u);
  std::uint64_t freeBytes = 0;
  ASSERT_TRUE(resources.GetFreeSpace(freeBytes));
  EXPECT_GT(freeBytes, 0u);
  EXPECT_LE(freeBytes, (memory.totalPages + memory.swapFilePages + 1) * memory.pageSize);

  DiskFigures disk;
  ASSERT_TRUE(resources.DiskFree(DriveC, disk));
  EXPECT_GT(disk.totalClusters, 0u);
  EXPECT_LE(disk.availableClusters, disk.totalClusters);
  EXPECT_GT(disk.bytesPerSector * disk.sectorsPerCluster, 0u);

  // Six gauges sampled: every fill a percentage.
  UseTypes({GT_GDI, GT_USER, GT_MEMORY, DriveC, DriveC, GT_NONE});
  Settings.fPercent = 1;
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) Settings.Slots[slot].nLast = 999;
  ASSERT_TRUE(SetMemPercentDivisor(resources));
  RecordingSink sink;
  SampleResources(resources, sink);
  EXPECT_EQ(sink.sent.size(), 10u);
  for (const auto& sent : sink.sent) {
    EXPECT_GE(sent.value, 0) << sent;
    EXPECT_LE(sent.value, 100) << sent;
  }
}

TEST_F(LinuxResourcesTest, DrivesNotMappedOrNotThereCannotBeRead) {
  UseDrives("D=/nonexistent/kelvanto/drive");
  LinuxResources resources;
  DiskFigures disk;
  EXPECT_FALSE(resources.DiskFree(DriveD, disk));
  EXPECT_FALSE(resources.DiskFree(17, disk));  // Q is not mapped
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

class FakeProc {
 public:
  FakeProc() {
    ::mkdir(dir_.File("sys").c_str(), 0755);
    ::mkdir(dir_.File("sys/fs").c_str(), 0755);
    ::mkdir(dir_.File("sys/kernel").c_str(), 0755);
  }
  const std::string& Root() const { return dir_.Path(); }
  void Write(const std::string& name, const std::string& text) const {
    WriteFile(dir_.File(name), text);
  }

 private:
  TempDir dir_;
};

TEST(LinuxResourcesProcTest, FiguresOfAProcDirectory) {
  FakeProc proc;
  proc.Write("meminfo",
             "MemTotal:        1000 kB\nMemFree:          100 kB\nMemAvailable:     300 kB\n"
             "SwapTotal:        200 kB\nSwapFree:         200 kB\n");
  proc.Write("sys/fs/file-nr", "1500\t500\t10000\n");    // 1000 in use
  proc.Write("loadavg", "0.50 0.40 0.30 2/300 4242\n");  // 300 threads
  proc.Write("sys/kernel/threads-max", "5000\n");
  proc.Write("sys/kernel/pid_max", "1000\n");  // the smaller limit counts
  LinuxResources resources(proc.Root());

  HeapFigures heaps;
  ASSERT_TRUE(resources.SystemHeapInfo(heaps));
  EXPECT_TRUE(heaps.gdiKnown && heaps.userKnown);
  EXPECT_EQ(heaps.gdiFreePercent, 90);
  EXPECT_EQ(heaps.userFreePercent, 70);

  std::uint64_t freeBytes = 0;
  ASSERT_TRUE(resources.GetFreeSpace(freeBytes));
  EXPECT_EQ(freeBytes, 300u * 1024);

  MemoryFigures memory;
  ASSERT_TRUE(resources.MemManInfo(memory));
  EXPECT_EQ(memory.totalPages, 1000u * 1024 / memory.pageSize);
  EXPECT_EQ(memory.swapFilePages, 200u * 1024 / memory.pageSize);
}

TEST(LinuxResourcesProcTest, LargestFileHandleLimitAndExhaustedTables) {
  FakeProc proc;
  proc.Write("sys/fs/file-nr", "985\t0\t9223372036854775807\n");
  proc.Write("loadavg", "0 0 0 1/32768 1\n");
  proc.Write("sys/kernel/pid_max", "32768\n");  // threads-max unreadable: pid_max alone
  LinuxResources resources(proc.Root());

  HeapFigures heaps;
  ASSERT_TRUE(resources.SystemHeapInfo(heaps));
  EXPECT_TRUE(heaps.gdiKnown && heaps.userKnown);
  EXPECT_EQ(heaps.gdiFreePercent, 99);  // just short of 100
  EXPECT_EQ(heaps.userFreePercent, 0);
}

// A proc directory without the files: every query says so, and no gauge is touched.
TEST(LinuxResourcesProcTest, UnreadableFilesReportFailure) {
  FakeProc proc;
  proc.Write("meminfo", "MemFree: 100 kB\n");  // neither MemAvailable nor MemTotal
  LinuxResources resources(proc.Root());
  HeapFigures heaps;
  MemoryFigures memory;
  std::uint64_t freeBytes = 0;
  EXPECT_FALSE(resources.SystemHeapInfo(heaps));
  EXPECT_FALSE(heaps.gdiKnown || heaps.userKnown);
  EXPECT_FALSE(resources.MemManInfo(memory));
  EXPECT_FALSE(resources.GetFreeSpace(freeBytes));

  LinuxResources missing(proc.Root() + "/absent");
  EXPECT_FALSE(missing.SystemHeapInfo(heaps));
  EXPECT_FALSE(missing.MemManInfo(memory));
  EXPECT_FALSE(missing.GetFreeSpace(freeBytes));
}

}  // namespace
