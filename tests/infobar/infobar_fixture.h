// Settings with six gauge windows and none in use, a sink that records the gauge messages and
// a provider whose figures the test sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "infobar/gauge_sink.h"
#include "infobar/resource_provider.h"
#include "infobar/strip_clock.h"
#include "tests/support/rect_compare.h"

namespace infobartest {

// The window of slot s in these tests.
constexpr HWND GaugeWindow(int slot) {
  return HWND(200 + slot);
}

struct Sent {
  HWND gauge;
  UINT message;
  std::int32_t value;
  bool operator==(const Sent&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Sent& sent);

class RecordingSink : public GaugeSink {
 public:
  void Send(HWND gauge, UINT message, std::int32_t value) override {
    sent.push_back({gauge, message, value});
  }
  std::vector<Sent> sent;
};

class FakeResources : public ResourceProvider {
 public:
  bool SystemHeapInfo(HeapFigures& out) override {
    ++heapQueries;
    heapsWanted = {out.gdiWanted, out.userWanted};
    out = heapsOk ? heaps : HeapFigures{};
    return heapsOk;
  }
  bool GetFreeSpace(std::uint64_t& out) override {
    ++freeSpaceQueries;
    if (freeOk) out = freeBytes;
    return freeOk;
  }
  bool MemManInfo(MemoryFigures& out) override {
    if (memoryOk) out = memory;
    return memoryOk;
  }
  DiskAnswer DiskFree(int drive, DiskFigures& out) override {
    ++diskQueries[drive];
    if (silent.count(drive) != 0) return DiskAnswer::NotYet;
    auto found = disks.find(drive);
    if (found == disks.end()) return DiskAnswer::NoFigures;
    out = found->second;
    return DiskAnswer::Figures;
  }

  HeapFigures heaps{0, 0, true, true};
  bool heapsOk = true;
  std::uint64_t freeBytes = 0;
  bool freeOk = true;
  MemoryFigures memory;
  bool memoryOk = true;
  std::map<int, DiskFigures> disks;  // drives that can be read
  std::set<int> silent;              // drives that have not answered yet
  std::map<int, int> diskQueries;
  int heapQueries = 0;
  std::pair<bool, bool> heapsWanted{false, false};  // GDI, User at the last query
  int freeSpaceQueries = 0;
};

// A local time the test sets: a broken-down time as the run time's conversion gives it.
std::tm LocalTime(int year, int month, int day, int hour, int minute);

// A clock that reads what the test set, or fails when told to.
class FakeClock : public LocalClock {
 public:
  bool Now(std::tm& out) override {
    if (readable) out = now;
    return readable;
  }

  std::tm now = LocalTime(1995, 2, 17, 9, 5);
  bool readable = true;
};

// Fresh tables; slots 2..7 have their windows, type GT_NONE and nLast 0; the strip's values
// as before its creation.
class InfoBarTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Types of slots 2..7.
  void UseTypes(std::initializer_list<std::int16_t> types);
};

}  // namespace infobartest
