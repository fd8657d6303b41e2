// Measuring what the gauges show and handing each gauge its fill and number. Memory and disk
// figures are computed in 64 bits, so tens of gigabytes and terabyte disks show true figures.
#pragma once

#include <cstdint>

#include "infobar/gauge_sink.h"
#include "infobar/resource_provider.h"

// The memory-divisor step, at the strip's creation: MemPercentDivisor = memory total / 100.
// False (the divisor left as it was) when the figures could not be read.
bool SetMemPercentDivisor(ResourceProvider& provider);

// Measures slots 2 to 7 and sends each changed figure through the sink.
void SampleResources(ResourceProvider& provider, GaugeSink& sink);

// Sends fill and number to the slot's gauge unless fill equals the slot's nLast while the gauge
// shows a figure; a gauge that showed none is told that it has one now.
void SetGaugeValue(int slot, WORD fill, std::int32_t number, GaugeSink& sink);
// Tells the slot's gauge that its figure could not be had, unless it shows none already.
void ClearGaugeValue(int slot, GaugeSink& sink);

// Free space in Mb (millions of bytes). The total is not used.
std::uint64_t DiskFreeMb(std::uint64_t totalClusters, std::uint64_t availableClusters,
                         std::uint64_t sectorsPerCluster, std::uint64_t bytesPerSector);
