// The automation driver's `until` on a long path that never matches: one
// command of 60 frames (1 s at 60 fps) over a tree of 1,000 elements. The
// path is parsed once per command and the "no element" reason is built once,
// at the limit, so the cost is the per-frame match and the frame steps.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/driver/driver.h"
#include "platform/world.h"

namespace ovr {
namespace {

void BuildTree(World& w, Element& stage) {
  Element* root = w.CreateElement("Root", &stage);
  for (int i = 0; i < 100; ++i) {
    Element* group = w.CreateElement("Group", root);
    for (int k = 0; k < 9; ++k) w.CreateElement("Item", group);
  }
}

void BM_UntilOnALongPathThatNeverMatches(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  std::string path = "Root";
  for (int i = 0; i < segments; ++i) path += "/**/Missing" + std::to_string(i);
  const std::string script = "until " + path + " active true 1\n";
  World world;
  world.RegisterScene(0, SceneDef{"Bench", BuildTree});
  world.LoadScene(0);
  for (auto _ : state) {
    std::istringstream in(script);
    std::ostringstream out;
    driver::Driver driver(world, in, out);
    benchmark::DoNotOptimize(driver.Run());
  }
  state.SetLabel(std::to_string(path.size()) + "-byte path");
}
BENCHMARK(BM_UntilOnALongPathThatNeverMatches)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovr

BENCHMARK_MAIN();
