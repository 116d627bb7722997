// Engine frame cost: a scene of 2,000 elements with 500 pending delayed calls
// and 100 running routines; and one delayed call scheduled and run. Heap
// allocations are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

// The replaced operators pair malloc with free; tell g++ that is intended.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/ui.h"
#include "platform/world.h"

namespace {
std::atomic<long> g_allocs{0};
}

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace ovr {
namespace {

// Reschedules itself, so 500 of them keep 500 calls pending at all times.
class Repeater : public Component {
 public:
  explicit Repeater(float period) : period_(period) {
    RegisterOperation("Tick", [this] {
      ++ticks;
      CallLater(kTick, period_);
    });
  }
  static inline const NameId kTick = InternName("Tick");
  long ticks = 0;

 private:
  float period_;
};

// A routine that loops on a short game-time wait.
class Looper : public Component {
 public:
  Routine Loop() {
    for (;;) {
      co_await WaitGameTime{0.05};
      ++loops;
    }
  }
  long loops = 0;
};

class Spinner : public Component {
 public:
  Spinner() { WantUpdate(); }

 protected:
  void Update() override { angle += time().deltaTime(); }

 private:
  float angle = 0;
};

void BuildBusyScene(World& w) {
  Element* root = w.CreateElement("Root");
  for (int g = 0; g < 100; ++g) {
    Element* group = w.CreateElement("Group", root);
    for (int i = 0; i < 19; ++i) {
      Element* e = w.CreateElement("Item", group);
      e->AddComponent<Image>();
      if (i == 0) e->AddComponent<Spinner>();
      if (i < 5) e->AddComponent<Repeater>(0.1f + 0.01f * static_cast<float>(i)).CallLater(Repeater::kTick, 0.1f);
      if (i == 5) {
        auto& l = e->AddComponent<Looper>();
        l.StartRoutine(l.Loop());
      }
    }
  }
}

void BM_FrameStep(benchmark::State& state) {
  World w;
  BuildBusyScene(w);
  for (int i = 0; i < 120; ++i) w.Step(1.0 / 60);  // reach steady state
  long before = g_allocs.load();
  long frames = 0;
  for (auto _ : state) {
    w.Step(1.0 / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames);
  state.counters["pending_timers"] = static_cast<double>(w.scheduler().LiveCount());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

class OneShot : public Component {
 public:
  OneShot() {
    RegisterOperation("Fire", [this] { ++fired; });
  }
  static inline const NameId kFire = InternName("Fire");
  long fired = 0;
};

void BM_ScheduleAndRunOneCall(benchmark::State& state) {
  World w;
  auto& c = w.CreateElement("C")->AddComponent<OneShot>();
  w.Step(0);
  for (int i = 0; i < 100; ++i) {
    c.CallLater(OneShot::kFire, 0.001f);
    w.Step(0.002);
  }
  long before = g_allocs.load();
  long n = 0;
  for (auto _ : state) {
    c.CallLater(OneShot::kFire, 0.001f);
    w.Step(0.002);
    ++n;
  }
  state.counters["allocs_per_call"] = static_cast<double>(g_allocs.load() - before) / static_cast<double>(n);
}
BENCHMARK(BM_ScheduleAndRunOneCall)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace ovr

BENCHMARK_MAIN();
