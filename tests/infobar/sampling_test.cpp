// Sampling: the figures of each gauge type, the skip rule, and what is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "infobar/gauge_layout.h"
#include "infobar/gauge_types.h"
#include "infobar/infobar_values.h"
#include "infobar/sampling.h"
#include "store/tables.h"
#include "tests/infobar/infobar_fixture.h"

namespace {

using infobartest::FakeResources;
using infobartest::GaugeWindow;
using infobartest::InfoBarTest;
using infobartest::RecordingSink;
using infobartest::Sent;

constexpr int DriveC = 3;
constexpr std::uint64_t GiB = 1024ull * 1024 * 1024;

// The memory of the worked example: 6144 pages of 4096 bytes in all.
const MemoryFigures WorkedMemory{2048, 4096, 4096};
// The drive of the worked example: 20000 clusters of 8 x 512 bytes, 5000 free.
const DiskFigures WorkedDrive{20000, 5000, 8, 512};

struct FigureCase {
  const char* name;
  std::int16_t type;  // of slot 2
  WORD fPercent;
  MemoryFigures memory;
  std::uint64_t freeBytes;
  DiskFigures drive;  // of drive C
  WORD fill;
  std::int32_t number;
};

const FigureCase FigureCases[] = {
    {"MemoryWorkedExample", GT_MEMORY, 0, WorkedMemory, 12000000, {}, 47, 47},
    {"MemoryIgnoresFormat", GT_MEMORY, 1, WorkedMemory, 12000000, {}, 47, 47},
    // 64 GiB of memory: the 32-bit divisor of old was 0.
    {"Memory64GiB", GT_MEMORY, 0, {16 * 1024 * 1024, 0, 4096}, 32 * GiB, {}, 50, 50},
    {"MemoryWithSwap", GT_MEMORY, 0, {4 * 1024 * 1024, 4 * 1024 * 1024, 4096}, 8 * GiB, {}, 25, 25},
    // Figures of nothing give divisor 0, taken as 1 at first use.
    {"MemoryDivisorZeroTakenAsOne", GT_MEMORY, 0, {0, 0, 4096}, 50, {}, 50, 50},
    {"DriveWorkedExamplePercent", DriveC, 1, {}, 0, WorkedDrive, 25, 25},
    {"DriveWorkedExampleMb", DriveC, 0, {}, 0, WorkedDrive, 25, 20},
    // 500 GB free of 1 TB: the 16-bit Mb of old printed -24288.
    {"Drive500GBFreeWhole", DriveC, 0, {}, 0, {1953125000, 976562500, 1, 512}, 50, 500000},
    {"DriveOf4KBlocks2TBFree", DriveC, 0, {}, 0, {976562500, 488281250, 1, 4096}, 50, 2000000},
    // A total of 0 counts as 1.
    {"DriveWithoutClusters", DriveC, 1, {}, 0, {0, 1, 1, 512}, 100, 100},
};

class SamplingFigureTest : public InfoBarTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(SamplingFigureTest, FillAndNumber) {
  const FigureCase& c = GetParam();
  UseTypes({c.type});
  Settings.fPercent = c.fPercent;
  FakeResources resources;
  resources.memory = c.memory;
  resources.freeBytes = c.freeBytes;
  resources.disks[DriveC] = c.drive;
  RecordingSink sink;

  ASSERT_TRUE(SetMemPercentDivisor(resources));
  SampleResources(resources, sink);

  // The first figure, then word that the gauge has one.
  const std::vector<Sent> expected = {{GaugeWindow(2), GM_SETFILL, c.fill},
                                      {GaugeWindow(2), GM_SETNUMBER, c.number},
                                      {GaugeWindow(2), GM_SETKNOWN, 1}};
  EXPECT_EQ(sink.sent, expected);
  EXPECT_EQ(Settings.Slots[2].nLast, c.fill);
  EXPECT_TRUE(GaugeShowsFigure[2]);
}

INSTANTIATE_TEST_SUITE_P(Figures, SamplingFigureTest, ::testing::ValuesIn(FigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoBarTest, MemoryDivisorOfTheWorkedExample) {
  FakeResources resources;
  resources.memory = WorkedMemory;
  ASSERT_TRUE(SetMemPercentDivisor(resources));
  EXPECT_EQ(MemPercentDivisor, 251658u);

  // Figures that cannot be read leave the divisor as it was.
  resources.memoryOk = false;
  EXPECT_FALSE(SetMemPercentDivisor(resources));
  EXPECT_EQ(MemPercentDivisor, 251658u);
}

TEST_F(InfoBarTest, SlotsAreSampledInOrderEachQueryingForItself) {
  UseTypes({GT_USER, GT_MEMORY, GT_NONE, GT_GDI, GT_MEMORY, DriveC});
  FakeResources resources;
  resources.heaps = {45, 7, true, true};
  resources.memory = WorkedMemory;
  resources.freeBytes = 12000000;
  resources.disks[DriveC] = WorkedDrive;
  Settings.fPercent = 1;
  RecordingSink sink;
  SetMemPercentDivisor(resources);

  SampleResources(resources, sink);

  const std::vector<Sent> expected = {
      {GaugeWindow(2), GM_SETFILL, 7},    {GaugeWindow(2), GM_SETNUMBER, 7},
      {GaugeWindow(2), GM_SETKNOWN, 1},   {GaugeWindow(3), GM_SETFILL, 47},
      {GaugeWindow(3), GM_SETNUMBER, 47}, {GaugeWindow(3), GM_SETKNOWN, 1},
      {GaugeWindow(5), GM_SETFILL, 45},   {GaugeWindow(5), GM_SETNUMBER, 45},
      {GaugeWindow(5), GM_SETKNOWN, 1},   {GaugeWindow(6), GM_SETFILL, 47},
      {GaugeWindow(6), GM_SETNUMBER, 47}, {GaugeWindow(6), GM_SETKNOWN, 1},
      {GaugeWindow(7), GM_SETFILL, 25},   {GaugeWindow(7), GM_SETNUMBER, 25},
      {GaugeWindow(7), GM_SETKNOWN, 1},
  };
  EXPECT_EQ(sink.sent, expected);
  EXPECT_EQ(resources.heapQueries, 1);
  EXPECT_EQ(resources.freeSpaceQueries, 2);
}

// A heap that no gauge shows is not measured (the GDI figure costs the display a question); with
// neither shown the heaps are not asked for at all.
struct HeapWantCase {
  const char* name;
  std::int16_t types[6];
  int queries;
  bool gdi;
  bool user;
};

const HeapWantCase HeapWantCases[] = {
    {"Both", {GT_GDI, GT_USER, GT_MEMORY, DriveC, GT_NONE, GT_NONE}, 1, true, true},
    {"GdiOnly", {GT_NONE, DriveC, GT_GDI, GT_NONE, GT_NONE, GT_NONE}, 1, true, false},
    {"UserOnly", {GT_USER, GT_MEMORY, GT_NONE, GT_NONE, GT_NONE, GT_NONE}, 1, false, true},
    {"Neither", {GT_MEMORY, DriveC, GT_NONE, GT_NONE, GT_NONE, GT_NONE}, 0, false, false},
    {"OutOfRangeIsNoHeap", {-2, 27, GT_NONE, GT_NONE, GT_NONE, GT_NONE}, 0, false, false},
};

class HeapWantTest : public InfoBarTest, public ::testing::WithParamInterface<HeapWantCase> {};

TEST_P(HeapWantTest, OnlyTheHeapsShownAreAskedFor) {
  const HeapWantCase& c = GetParam();
  for (int k = 0; k < 6; ++k) Settings.Slots[FirstGaugeSlot + k].nType = c.types[k];
  FakeResources resources;
  resources.disks[DriveC] = WorkedDrive;
  RecordingSink sink;
  SampleResources(resources, sink);
  EXPECT_EQ(resources.heapQueries, c.queries);
  if (c.queries > 0) {
    EXPECT_EQ(resources.heapsWanted, std::make_pair(c.gdi, c.user));
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, HeapWantTest, ::testing::ValuesIn(HeapWantCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 20 Mb at 25 % becoming 19 Mb at 25 % is not shown; the next percentage is.
TEST_F(InfoBarTest, SkipRuleKeepsTheOldMbWhileThePercentageStays) {
  UseTypes({DriveC});
  Settings.fPercent = 0;
  FakeResources resources;
  RecordingSink sink;

  resources.disks[DriveC] = {20000, 5000, 8, 512};  // 25 %, 20 Mb
  SampleResources(resources, sink);
  resources.disks[DriveC] = {20000, 5000, 8, 480};  // 25 %, 19 Mb
  SampleResources(resources, sink);
  resources.disks[DriveC] = {20000, 4800, 8, 512};  // 24 %, 19 Mb
  SampleResources(resources, sink);

  const std::vector<Sent> expected = {{GaugeWindow(2), GM_SETFILL, 25},
                                      {GaugeWindow(2), GM_SETNUMBER, 20},
                                      {GaugeWindow(2), GM_SETKNOWN, 1},
                                      {GaugeWindow(2), GM_SETFILL, 24},
                                      {GaugeWindow(2), GM_SETNUMBER, 19}};
  EXPECT_EQ(sink.sent, expected);
}

// After a layout a drive with under 1 % free shows its real 0 (it printed nothing but a stale
// 0 Mb before), and is not sent again while it stays at 0.
TEST_F(InfoBarTest, ZeroFillAfterLayoutIsPushedOnce) {
  UseTypes({DriveC});
  Settings.Slots[2].nLast = 40;
  FakeResources resources;
  resources.disks[DriveC] = {1000000, 9000, 8, 512};  // 0 %, 36 Mb
  RecordingSink layoutSink;
  ResetGaugesInUse(layoutSink);

  RecordingSink sink;
  SampleResources(resources, sink);
  SampleResources(resources, sink);

  const std::vector<Sent> expected = {{GaugeWindow(2), GM_SETFILL, 0},
                                      {GaugeWindow(2), GM_SETNUMBER, 36},
                                      {GaugeWindow(2), GM_SETKNOWN, 1}};
  EXPECT_EQ(sink.sent, expected);
}

// GT_NONE and any code above 26 read unsigned are neither measured nor touched. A gauge whose
// figure cannot be had (a drive that is not mapped, unreadable heap figures) is told it has
// none, once.
TEST_F(InfoBarTest, GaugesWithoutFigures) {
  UseTypes({GT_NONE, 27, 300, -5, GT_GDI, 4});
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    Settings.Slots[slot].nLast = 9;
    GaugeShowsFigure[slot] = true;
  }
  FakeResources resources;
  resources.heapsOk = false;
  resources.disks[DriveC] = WorkedDrive;  // drive D cannot be read
  RecordingSink sink;

  SampleResources(resources, sink);
  SampleResources(resources, sink);

  const std::vector<Sent> expected = {{GaugeWindow(6), GM_SETKNOWN, 0},
                                      {GaugeWindow(7), GM_SETKNOWN, 0}};
  EXPECT_EQ(sink.sent, expected);
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    EXPECT_EQ(Settings.Slots[slot].nLast, 9) << slot;
    EXPECT_EQ(GaugeShowsFigure[slot], slot < 6) << slot;
  }
}

// A drive whose directory vanished has no figure; when it answers again, it gets its figure at
// once, even the one it showed before.
TEST_F(InfoBarTest, DriveThatAnswersAgainGetsItsFigure) {
  UseTypes({DriveC});
  Settings.fPercent = 1;
  FakeResources resources;
  resources.disks[DriveC] = WorkedDrive;
  RecordingSink sink;

  SampleResources(resources, sink);
  resources.disks.clear();
  SampleResources(resources, sink);
  resources.disks[DriveC] = WorkedDrive;
  SampleResources(resources, sink);

  const std::vector<Sent> expected = {
      {GaugeWindow(2), GM_SETFILL, 25}, {GaugeWindow(2), GM_SETNUMBER, 25},
      {GaugeWindow(2), GM_SETKNOWN, 1}, {GaugeWindow(2), GM_SETKNOWN, 0},
      {GaugeWindow(2), GM_SETFILL, 25}, {GaugeWindow(2), GM_SETNUMBER, 25},
      {GaugeWindow(2), GM_SETKNOWN, 1}};
  EXPECT_EQ(sink.sent, expected);
}

// A drive that has not answered yet keeps what it shows, figure or none, and is asked again
// at the next sampling.
TEST_F(InfoBarTest, DriveThatHasNotAnsweredKeepsItsFigure) {
  UseTypes({DriveC, 4});
  Settings.fPercent = 1;
  FakeResources resources;
  resources.disks[DriveC] = WorkedDrive;
  RecordingSink sink;
  SampleResources(resources, sink);
  sink.sent.clear();

  resources.silent = {DriveC, 4};
  SampleResources(resources, sink);
  SampleResources(resources, sink);

  EXPECT_TRUE(sink.sent.empty());
  EXPECT_EQ(Settings.Slots[2].nLast, 25);
  EXPECT_TRUE(GaugeShowsFigure[2]);
  EXPECT_FALSE(GaugeShowsFigure[3]);
  EXPECT_EQ(resources.diskQueries[DriveC], 3);
}

// One heap figure that cannot be read leaves its own gauge only.
TEST_F(InfoBarTest, UnknownHeapFigureLeavesItsGaugeOnly) {
  UseTypes({GT_GDI, GT_USER});
  FakeResources resources;
  resources.heaps = {45, 7, false, true};
  RecordingSink sink;

  SampleResources(resources, sink);

  const std::vector<Sent> expected = {{GaugeWindow(3), GM_SETFILL, 7},
                                      {GaugeWindow(3), GM_SETNUMBER, 7},
                                      {GaugeWindow(3), GM_SETKNOWN, 1}};
  EXPECT_EQ(sink.sent, expected);
}

TEST_F(InfoBarTest, UnreadableFreeMemoryShowsNoFigure) {
  UseTypes({GT_MEMORY});
  Settings.Slots[2].nLast = 9;
  GaugeShowsFigure[2] = true;
  FakeResources resources;
  resources.freeOk = false;
  RecordingSink sink;

  SampleResources(resources, sink);

  const std::vector<Sent> expected = {{GaugeWindow(2), GM_SETKNOWN, 0}};
  EXPECT_EQ(sink.sent, expected);
  EXPECT_EQ(Settings.Slots[2].nLast, 9);
}

struct MbCase {
  DiskFigures disk;
  std::uint64_t mb;
};

TEST(DiskFreeMbTest, MillionsOfBytesOfTheFreeClusters) {
  const MbCase cases[] = {
      {{20000, 5000, 8, 512}, 20},
      {{20000, 0, 8, 512}, 0},
      {{65535, 65535, 64, 512}, 2147},  // the largest figures of old
      {{1953125000, 976562500, 1, 512}, 500000},
      {{4000000000, 3000000000, 1, 4096}, 12288000},  // 12 TB free
  };
  for (const MbCase& c : cases) {
    EXPECT_EQ(DiskFreeMb(c.disk.totalClusters, c.disk.availableClusters, c.disk.sectorsPerCluster,
                         c.disk.bytesPerSector),
              c.mb)
        << c.disk.availableClusters;
  }
}

}  // namespace
