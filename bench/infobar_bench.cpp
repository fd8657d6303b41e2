// One sampling tick of the InfoBar with six gauges on this machine's own figures: file-handle
// and thread tables, memory, and three drives measured with statvfs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "infobar/gauge_sink.h"
#include "infobar/gauge_types.h"
#include "infobar/infobar_values.h"
#include "infobar/linux_resources.h"
#include "infobar/sampling.h"
#include "platform/host/drive_map.h"
#include "store/tables.h"

namespace {

class CountingSink : public GaugeSink {
 public:
  void Send(HWND, UINT, std::int32_t value) override { benchmark::DoNotOptimize(sum += value); }
  std::int64_t sum = 0;
};

void SetUpSixGauges() {
  const char* tmp = std::getenv("TMPDIR");
  std::string drives = std::string("D=") + (tmp && *tmp ? tmp : "/tmp") + ";E=/";
  ::setenv("KELVANTO_DRIVES", drives.c_str(), 1);
  host::ResetDrives();
  ResetStoreTables();
  const std::int16_t types[GaugeCount] = {GT_GDI, GT_USER, GT_MEMORY, 3, 4, 5};
  for (int k = 0; k < GaugeCount; ++k) {
    Settings.Slots[FirstGaugeSlot + k].hwnd = HWND(100 + k);
    Settings.Slots[FirstGaugeSlot + k].nType = types[k];
  }
  Settings.fPercent = 0;
}

// Every tick measures all six; a changed fill is sent as on the bar, an unchanged one skipped.
void BM_SamplingTickSixGauges(benchmark::State& state) {
  SetUpSixGauges();
  LinuxResources resources;
  SetMemPercentDivisor(resources);
  CountingSink sink;
  for (auto _ : state) SampleResources(resources, sink);
  ResetStoreTables();
}
BENCHMARK(BM_SamplingTickSixGauges)->Unit(benchmark::kMicrosecond);

// The same tick when every figure is sent (as right after a layout).
void BM_SamplingTickSixGaugesAllSent(benchmark::State& state) {
  SetUpSixGauges();
  LinuxResources resources;
  SetMemPercentDivisor(resources);
  CountingSink sink;
  for (auto _ : state) {
    for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot)
      Settings.Slots[slot].nLast = 0xFFFF;
    SampleResources(resources, sink);
  }
  ResetStoreTables();
}
BENCHMARK(BM_SamplingTickSixGaugesAllSent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
