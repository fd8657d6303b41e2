#include "platform/view/font_config_warmup.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The first font is asked for shortly before the reading ends, as a rule; a thread that sleeps
// until then takes a good part of a millisecond to run again, so the wait looks for the end
// for a while before it sleeps.
constexpr auto LookingAtMost = std::chrono::milliseconds(5);

// Joined by the first font or, when the program ends before any, on the way out.
struct Warmup {
  std::thread reader;
  std::atomic<bool> ended{false};
  ~Warmup() {
    if (reader.joinable()) reader.join();
  }
};

Warmup& TheWarmup() {
  static Warmup warmup;
  return warmup;
}

// Keeps the calling thread off the given CPU where it may run on another. Left alone, the
// kernel often starts the reader on the CPU of the thread that made it, and the main thread
// then waits for it in the run queue while it opens the display.
void AvoidCpu(int cpu) {
  cpu_set_t allowed;
  if (cpu < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  if (!CPU_ISSET(cpu, &allowed) || CPU_COUNT(&allowed) < 2) return;
  CPU_CLR(cpu, &allowed);
  pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}

}  // namespace

void StartFontConfigWarmup() {
  Warmup& warmup = TheWarmup();
  if (warmup.reader.joinable()) return;
  int mainCpu = sched_getcpu();
  warmup.reader = std::thread([&warmup, mainCpu] {
    AvoidCpu(mainCpu);
    FcInit();
    warmup.ended.store(true, std::memory_order_release);
  });
}

void AwaitFontConfig() {
  Warmup& warmup = TheWarmup();
  if (!warmup.reader.joinable()) return;
  auto until = std::chrono::steady_clock::now() + LookingAtMost;
  while (!warmup.ended.load(std::memory_order_acquire) &&
         std::chrono::steady_clock::now() < until) {
  }
  warmup.reader.join();
}
