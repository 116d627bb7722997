// Cost of drawing one busy screen (200 sprites, 50 labels, 20 fill images
// over a full-screen background) with SDL's software renderer at 1920 x 1080,
// the renderer of --headless and of machines without a GPU.
//   Static:        the same picture drawn again whole (every texture cached)
//   Unchanged:     the same picture, drawing only changes: nothing is drawn
//   FewMoving:     five sprites moved: only their rectangles are drawn again
//   Moving:        every sprite moved and every fill changed since the last frame
//   NewLabels:     as Moving, and all 50 labels show new text (rendered again)
//   FirstFrame:    an empty cache: every sprite rasterised, every label rendered
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/asset_dir.h"
#include "app/headless_render.h"
#include "bench/busy_scene.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/world.h"

namespace {

struct BusyFixture {
  ovr::World world;
  std::unique_ptr<ovr::HeadlessRenderer> renderer;
  bool ok = false;

  explicit BusyFixture(bool animate) {
    world.RegisterScene(
        0, {"Busy", [animate](ovr::World& w, ovr::Element& stage) { ovr::bench::BuildBusyScene(w, stage, animate); }});
    world.LoadScene(0);
    world.Step(1 / 60.0);
    renderer = ovr::HeadlessRenderer::Create(ovr::AssetDir()).value_or(nullptr);
    ok = renderer != nullptr;
  }
};

void BM_BusyScreenStatic(benchmark::State& state) {
  BusyFixture f(false);
  if (!f.ok) return state.SkipWithError("no renderer");
  f.renderer->Render(f.world);
  ovr::SdlRenderer& r = f.renderer->renderer();
  for (auto _ : state) {
    r.Draw(f.world, ovr::DrawMode::Whole);
    SDL_RenderPresent(r.sdl());
  }
}
BENCHMARK(BM_BusyScreenStatic)->Unit(benchmark::kMillisecond);

// Frames of the busy screen, each after `change` (given the frame's number).
void RunChanging(benchmark::State& state, const std::function<void(ovr::Element& root, int frame)>& change) {
  BusyFixture f(false);
  if (!f.ok) return state.SkipWithError("no renderer");
  ovr::Element* root = f.world.Find("Busy");
  f.renderer->Render(f.world);
  int frame = 0;
  for (auto _ : state) {
    change(*root, ++frame);
    f.renderer->Render(f.world);
  }
}

void BM_BusyScreenFewMoving(benchmark::State& state) {
  RunChanging(state, [](ovr::Element& root, int frame) {
    for (std::size_t i = 1; i <= 5; ++i) {
      ovr::Element* e = root.GetChild(i * 37);
      ovr::Vec3 p = e->localPosition();
      e->setLocalPosition({p.x + (frame % 2 ? 3.0f : -3.0f), p.y, 0});
    }
  });
}
BENCHMARK(BM_BusyScreenFewMoving)->Unit(benchmark::kMillisecond);

void BM_BusyScreenUnchanged(benchmark::State& state) {
  RunChanging(state, [](ovr::Element&, int) {});
}
BENCHMARK(BM_BusyScreenUnchanged)->Unit(benchmark::kMillisecond);

// Moves everything but keeps the label text: steps of 1/60 s would change the
// labels' numbers every 15 frames, so time is frozen and motion applied by hand.
void BM_BusyScreenMoving(benchmark::State& state) {
  RunChanging(state, [](ovr::Element& root, int frame) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
      ovr::Element* e = root.GetChild(i);
      if (auto* im = e->GetComponent<ovr::Image>())
        im->setFillAmount(0.2f + 0.01f * static_cast<float>((frame + static_cast<int>(i)) % 60));
      if (e->GetComponent<ovr::SpriteRenderer>()) {
        ovr::Vec3 p = e->localPosition();
        e->setLocalPosition({p.x + (frame % 2 ? 1.0f : -1.0f), p.y, 0});
      }
    }
  });
}
BENCHMARK(BM_BusyScreenMoving)->Unit(benchmark::kMillisecond);

void BM_BusyScreenNewLabels(benchmark::State& state) {
  BusyFixture f(true);
  if (!f.ok) return state.SkipWithError("no renderer");
  f.renderer->Render(f.world);
  for (auto _ : state) {
    f.world.Step(0.25);  // a quarter second: every label counts on
    f.renderer->Render(f.world);
  }
}
BENCHMARK(BM_BusyScreenNewLabels)->Unit(benchmark::kMillisecond);

void BM_BusyScreenFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BusyFixture f(false);
    if (!f.ok) return state.SkipWithError("no renderer");
    state.ResumeTiming();
    f.renderer->Render(f.world);
  }
}
BENCHMARK(BM_BusyScreenFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
