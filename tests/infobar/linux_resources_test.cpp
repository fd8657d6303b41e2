// The Linux figures: plausible on this machine, exact on a proc directory of the test's own,
// and failures where files or drives cannot be read.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "infobar/gauge_types.h"
#include "infobar/infobar_values.h"
#include "infobar/linux_resources.h"
#include "infobar/sampling.h"
#include "platform/host/display_clients.h"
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

// Long enough for any drive of this machine to answer.
constexpr std::chrono::seconds Patient{30};

TEST_F(LinuxResourcesTest, FiguresOfThisMachineArePlausible) {
  LinuxResources resources("/proc", nullptr, Patient);

  HeapFigures heaps;
  ASSERT_TRUE(resources.SystemHeapInfo(heaps));
  // When the file-handle table stands in for the display's clients is pinned on a proc
  // directory of the test's own (below), not by this machine's table.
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
  ASSERT_EQ(resources.DiskFree(DriveC, disk), DiskAnswer::Figures);
  EXPECT_GT(disk.totalClusters, 0u);
  EXPECT_LE(disk.availableClusters, disk.totalClusters);
  EXPECT_GT(disk.bytesPerSector * disk.sectorsPerCluster, 0u);

  // Four gauges sampled for the first time: every fill a percentage, and each gauge told that
  // it has a figure.
  UseTypes({GT_USER, GT_MEMORY, DriveC, DriveC, GT_NONE, GT_NONE});
  Settings.fPercent = 1;
  ASSERT_TRUE(SetMemPercentDivisor(resources));
  RecordingSink sink;
  SampleResources(resources, sink);
  EXPECT_EQ(sink.sent.size(), 12u);
  for (const auto& sent : sink.sent) {
    EXPECT_GE(sent.value, 0) << sent;
    EXPECT_LE(sent.value, 100) << sent;
  }
}

TEST_F(LinuxResourcesTest, DrivesNotMappedOrNotThereCannotBeRead) {
  UseDrives("D=/nonexistent/kelvanto/drive");
  LinuxResources resources;
  DiskFigures disk;
  EXPECT_EQ(resources.DiskFree(DriveD, disk), DiskAnswer::NoFigures);
  EXPECT_EQ(resources.DiskFree(17, disk), DiskAnswer::NoFigures);  // Q is not mapped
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
    ::mkdir(dir_.File("self").c_str(), 0755);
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
  // A table without a limit never runs out: no figure, where it read 99 % for ever.
  EXPECT_FALSE(heaps.gdiKnown);
  EXPECT_TRUE(heaps.userKnown);
  EXPECT_EQ(heaps.userFreePercent, 0);
}

// A limit an administrator sets anew is taken up within LimitSamples samples.
TEST(LinuxResourcesProcTest, ANewThreadLimitIsTakenUpWithinAMinuteOfSamples) {
  FakeProc proc;
  proc.Write("loadavg", "0 0 0 1/100 1\n");
  proc.Write("sys/kernel/pid_max", "1000\n");
  LinuxResources resources(proc.Root());
  HeapFigures heaps;
  heaps.gdiWanted = false;
  ASSERT_TRUE(resources.SystemHeapInfo(heaps));
  EXPECT_EQ(heaps.userFreePercent, 90);

  proc.Write("sys/kernel/pid_max", "200\n");
  int samples = 0;
  while (heaps.userFreePercent == 90 && samples < 2 * LinuxResources::LimitSamples) {
    ASSERT_TRUE(resources.SystemHeapInfo(heaps));
    ++samples;
  }
  EXPECT_EQ(heaps.userFreePercent, 50);
  EXPECT_LE(samples, LinuxResources::LimitSamples);
}

// The display's clients stand for GDI where they can be counted; the file-handle table only
// where they cannot.
struct ClientCase {
  const char* name;
  bool counted;
  host::ClientCount clients;
  const char* fileNr;
  bool known;
  WORD percent;
};

const ClientCase ClientCases[] = {
    {"ClientsOfTheDisplay", true, {64, 256}, "1500\t500\t10000\n", true, 75},
    {"DisplayFull", true, {256, 256}, "1500\t500\t10000\n", true, 0},
    {"NoCountFallsBackToFiniteTable", false, {}, "1500\t500\t10000\n", true, 90},
    {"NoCountAndTableWithoutLimit", false, {}, "985\t0\t9223372036854775807\n", false, 0},
    {"CountWithoutLimitFallsBack", true, {3, 0}, "1500\t500\t10000\n", true, 90},
};

host::ClientCount CountedClients;
bool CountClients(host::ClientCount& count) {
  count = CountedClients;
  return true;
}
bool CannotCount(host::ClientCount&) {
  return false;
}

class GdiFigureTest : public ::testing::TestWithParam<ClientCase> {
 protected:
  void TearDown() override { host::SetDisplayClientCounter(nullptr); }
};

TEST_P(GdiFigureTest, ClientsOrFileHandles) {
  const ClientCase& c = GetParam();
  FakeProc proc;
  proc.Write("sys/fs/file-nr", c.fileNr);
  CountedClients = c.clients;
  host::SetDisplayClientCounter(c.counted ? CountClients : CannotCount);
  LinuxResources resources(proc.Root());

  HeapFigures heaps;
  resources.SystemHeapInfo(heaps);
  EXPECT_EQ(heaps.gdiKnown, c.known);
  if (c.known) {
    EXPECT_EQ(heaps.gdiFreePercent, c.percent);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GdiFigureTest, ::testing::ValuesIn(ClientCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The files stay open and are read afresh from their start each time.
TEST(LinuxResourcesProcTest, KeptOpenFilesShowEachNewFigure) {
  FakeProc proc;
  proc.Write("meminfo", "MemTotal: 1000 kB\nMemAvailable: 300 kB\n");
  LinuxResources resources(proc.Root());
  std::uint64_t freeBytes = 0;
  ASSERT_TRUE(resources.GetFreeSpace(freeBytes));
  EXPECT_EQ(freeBytes, 300u * 1024);

  proc.Write("meminfo", "MemTotal: 1000 kB\nMemAvailable: 25 kB\n");
  ASSERT_TRUE(resources.GetFreeSpace(freeBytes));
  EXPECT_EQ(freeBytes, 25u * 1024);
}

// The root on a network file system, as a machine booted from one sees it.
constexpr const char* NetworkRoot = "22 1 0:40 / / rw - nfs4 server:/export rw\n";
constexpr const char* LocalRoot = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n";

// A drive whose measuring never returns (a hung mount) holds up no sampling: its question is
// answered "not yet" within the bound, it is not asked again while the first is pending, and
// its late answer is taken when it comes.
TEST_F(LinuxResourcesTest, DriveThatDoesNotAnswerHoldsUpNoSampling) {
  FakeProc proc;
  proc.Write("self/mountinfo", NetworkRoot);
  std::mutex gateLock;
  std::condition_variable gateChanged;
  bool open = false;
  std::atomic<int> measured{0};
  auto measure = [&](const std::string&, host::DiskSpace& space) {
    ++measured;
    std::unique_lock<std::mutex> held(gateLock);
    gateChanged.wait(held, [&] { return open; });
    space = host::DiskSpace{1000, 250, 4096};
    return true;
  };
  LinuxResources resources(proc.Root(), measure, std::chrono::milliseconds(10));

  DiskFigures disk;
  EXPECT_EQ(resources.DiskFree(DriveC, disk), DiskAnswer::NotYet);
  EXPECT_EQ(resources.DiskFree(DriveC, disk), DiskAnswer::NotYet);
  EXPECT_EQ(measured.load(), 1);

  {
    std::lock_guard<std::mutex> held(gateLock);
    open = true;
  }
  gateChanged.notify_all();
  DiskAnswer late = DiskAnswer::NotYet;
  for (int k = 0; k < 3000 && late == DiskAnswer::NotYet; ++k) {
    late = resources.DiskFree(DriveC, disk);
    if (late == DiskAnswer::NotYet) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(late, DiskAnswer::Figures);
  EXPECT_EQ(disk.totalClusters, 1000u);
  EXPECT_EQ(disk.availableClusters, 250u);
  EXPECT_EQ(disk.bytesPerSector * disk.sectorsPerCluster, 4096u);
  // Asked again at once, so that the next sampling finds its answer waiting; until then the
  // last figures stand.
  EXPECT_EQ(resources.DiskFree(DriveC, disk), DiskAnswer::Figures);
  EXPECT_EQ(disk.availableClusters, 250u);
  for (int k = 0; k < 3000 && measured.load() < 2; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(measured.load(), 2);
}

// A drive on local mounts is measured where the sampling runs, each time afresh: no worker, no
// wait. One whose mounts are not known (the table cannot be read) is measured off it.
TEST_F(LinuxResourcesTest, LocalDriveIsMeasuredWhereTheSamplingRuns) {
  std::thread::id measuredOn;
  int measured = 0;
  auto measure = [&](const std::string&, host::DiskSpace& space) {
    measuredOn = std::this_thread::get_id();
    ++measured;
    space = host::DiskSpace{1000, 100 * std::uint64_t(measured), 4096};
    return true;
  };
  FakeProc proc;
  proc.Write("self/mountinfo", LocalRoot);
  LinuxResources local(proc.Root(), measure, Patient);
  DiskFigures disk;
  ASSERT_EQ(local.DiskFree(DriveC, disk), DiskAnswer::Figures);
  EXPECT_EQ(measuredOn, std::this_thread::get_id());
  EXPECT_EQ(disk.availableClusters, 100u);
  ASSERT_EQ(local.DiskFree(DriveC, disk), DiskAnswer::Figures);
  EXPECT_EQ(disk.availableClusters, 200u);

  LinuxResources unknown(proc.Root() + "/absent", measure, Patient);
  ASSERT_EQ(unknown.DiskFree(DriveC, disk), DiskAnswer::Figures);
  EXPECT_NE(measuredOn, std::this_thread::get_id());
}

// A mapped directory that vanishes loses its figures as soon as its worker has looked again,
// and has them again at the first sampling after it comes back.
TEST_F(LinuxResourcesTest, VanishedDirectoryAnswersAgainWhenBack) {
  TempDir dir;
  std::string drive = dir.File("drive");
  ASSERT_EQ(::mkdir(drive.c_str(), 0755), 0);
  UseDrives(("D=" + drive).c_str());
  LinuxResources resources("/proc", nullptr, Patient);
  DiskFigures disk;
  ASSERT_EQ(resources.DiskFree(DriveD, disk), DiskAnswer::Figures);

  ASSERT_EQ(::rmdir(drive.c_str()), 0);
  DiskAnswer gone = DiskAnswer::Figures;
  for (int k = 0; k < 3000 && gone == DiskAnswer::Figures; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gone = resources.DiskFree(DriveD, disk);
  }
  EXPECT_EQ(gone, DiskAnswer::NoFigures);
  EXPECT_EQ(resources.DiskFree(DriveD, disk), DiskAnswer::NoFigures);

  ASSERT_EQ(::mkdir(drive.c_str(), 0755), 0);
  EXPECT_EQ(resources.DiskFree(DriveD, disk), DiskAnswer::Figures);
  EXPECT_GT(disk.totalClusters, 0u);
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
