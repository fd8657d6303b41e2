/*
 * Turns the platform's free-resource figures into gauge messages. SampleResources asks for the
 * heaps once for all slots, then walks the slots and hands each result to SetGaugeValue, or to
 * ClearGaugeValue when there is none. Those two keep nLast and GaugeShowsFigure in step with what
 * the gauge was sent. The memory gauge divides by MemPercentDivisor, so SetMemPercentDivisor has
 * to run first.
 */
#include "infobar/sampling.h"

#include <cstdint>
#include <limits>

#include "infobar/gauge_types.h"
#include "infobar/infobar_values.h"
#include "store/tables.h"

namespace {

// A fill is a 16-bit word and the gauge's scale is 100; only a nonsensical figure reaches the
// limit, and the bar is full long before.
WORD FillOf(std::uint64_t value) {
  return value > 0xFFFF ? WORD(0xFFFF) : WORD(value);
}

std::int32_t NumberOf(std::uint64_t value) {
  constexpr std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
  return value > largest ? std::int32_t(largest) : std::int32_t(value);
}

}  // namespace

bool SetMemPercentDivisor(ResourceProvider& provider) {
  MemoryFigures memory;
  if (!provider.MemManInfo(memory)) return false;
  // 2,000,000 pages of 4096 bytes without swap give 81,920,000; 4,096,000,000 free bytes then read
  // as 50.
  MemPercentDivisor = (memory.totalPages + memory.swapFilePages) * memory.pageSize / 100;
  return true;
}

void SampleResources(ResourceProvider& provider, GaugeSink& sink) {
  HeapFigures heaps;
  heaps.gdiWanted = heaps.userWanted = false;
  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    const WORD t = static_cast<WORD>(Settings.Slots[slot].nType);
    heaps.gdiWanted = heaps.gdiWanted || t == GT_GDI;
    heaps.userWanted = heaps.userWanted || t == GT_USER;
  }
  if ((heaps.gdiWanted || heaps.userWanted) && !provider.SystemHeapInfo(heaps)) {
    heaps.gdiKnown = heaps.userKnown = false;
  }

  for (int slot = FirstGaugeSlot; slot <= LastGaugeSlot; ++slot) {
    const WORD t = static_cast<WORD>(Settings.Slots[slot].nType);
    // Unsigned, GT_NONE (-1) becomes 65535, so this one test also skips slots without a gauge.
    if (t > GT_DRIVE_Z) continue;

    if (t == GT_GDI) {
      if (heaps.gdiKnown) {
        SetGaugeValue(slot, heaps.gdiFreePercent, heaps.gdiFreePercent, sink);
      } else {
        ClearGaugeValue(slot, sink);
      }
    } else if (t == GT_USER) {
      if (heaps.userKnown) {
        SetGaugeValue(slot, heaps.userFreePercent, heaps.userFreePercent, sink);
      } else {
        ClearGaugeValue(slot, sink);
      }
    } else if (t == GT_MEMORY) {
      std::uint64_t freeBytes = 0;
      if (!provider.GetFreeSpace(freeBytes)) {
        ClearGaugeValue(slot, sink);
        continue;
      }
      // Keeps the division below defined while no total has been read.
      if (MemPercentDivisor == 0) MemPercentDivisor = 1;
      std::uint64_t v = freeBytes / MemPercentDivisor;
      SetGaugeValue(slot, FillOf(v), NumberOf(v), sink);
    } else {
      // From GT_DRIVE_C (3) on, the type code is itself the drive number DiskFree expects.
      DiskFigures disk;
      DiskAnswer answer = provider.DiskFree(t, disk);
      if (answer == DiskAnswer::NotYet) continue;
      if (answer == DiskAnswer::NoFigures) {
        ClearGaugeValue(slot, sink);
        continue;
      }
      if (disk.totalClusters == 0) disk.totalClusters = 1;
      // The bar always shows the percentage, whatever the number shows: 250 of 1000 clusters fill
      // it to 25.
      std::uint64_t pct = 100 * disk.availableClusters / disk.totalClusters;
      std::uint64_t mb = DiskFreeMb(disk.totalClusters, disk.availableClusters,
                                    disk.sectorsPerCluster, disk.bytesPerSector);
      std::uint64_t number = Settings.fPercent != 0 ? pct : mb;
      SetGaugeValue(slot, FillOf(pct), NumberOf(number), sink);
    }
  }
}

void SetGaugeValue(int slot, WORD fill, std::int32_t number, GaugeSink& sink) {
  GAUGESLOT& gauge = Settings.Slots[slot];
  // Only the fill is compared, so a new number goes out when the percentage moves. The flag lets a
  // first fill of 0 through although the layout has set nLast to 0.
  if (fill == gauge.nLast && GaugeShowsFigure[slot]) return;
  gauge.nLast = fill;
  sink.Send(gauge.hwnd, GM_SETFILL, fill);
  sink.Send(gauge.hwnd, GM_SETNUMBER, number);
  // Last, so that the gauge never shows the figure before it is whole.
  if (!GaugeShowsFigure[slot]) {
    sink.Send(gauge.hwnd, GM_SETKNOWN, 1);
    GaugeShowsFigure[slot] = true;
  }
}

void ClearGaugeValue(int slot, GaugeSink& sink) {
  if (!GaugeShowsFigure[slot]) return;
  sink.Send(Settings.Slots[slot].hwnd, GM_SETKNOWN, 0);
  GaugeShowsFigure[slot] = false;
}

std::uint64_t DiskFreeMb(std::uint64_t /*totalClusters*/, std::uint64_t availableClusters,
                         std::uint64_t sectorsPerCluster, std::uint64_t bytesPerSector) {
  // 1,000,000 free clusters of one 4096-byte sector give 4096 Mb.
  std::uint64_t freeBytes = bytesPerSector * availableClusters * sectorsPerCluster;
  return freeBytes / 1000000;
}
