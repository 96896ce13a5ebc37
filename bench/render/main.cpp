// bench_render: what one frame of the display list costs, in three figures per scene.
//   walk   the tree walk, transforms and batching into vertex arrays, on a backend that draws nothing
//   floor  writing the same number of quads' vertices into one preallocated array
//   frame  the whole frame on SDL's software renderer (mostly the rasteriser; for information)
// Counters: draw calls and display objects per frame, time per display object (walk), and heap
// allocations per frame of the steady scene after the warm-up frames (expected 0).

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/render/AllocationCounter.h"
#include "bench/render/RenderScene.h"
#include "bench/render/SoftwareTarget.h"
#include "bench/render/TargetSummary.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderBackend.h"
#include "engine/display/TextField.h"

namespace {

using dorvane::bench::AllocationCounter;
using dorvane::bench::RenderScene;
using dorvane::bench::SceneKind;

// Frames drawn after the warm-up while heap allocations are counted.
constexpr int kCountedFrames = 16;

// Heap allocations per frame over kCountedFrames frames; the caller has drawn the warm-up frames
// (text pictures, vertex array capacity, the containers' kept copies) first.
double allocationsPerFrame(const std::function<void()>& frame) {
  const long before = AllocationCounter::getInstance().count();
  for (int i = 0; i < kCountedFrames; ++i) frame();
  return static_cast<double>(AllocationCounter::getInstance().count() - before) / kCountedFrames;
}

// The first frame draws a tree that has just changed; the second keeps the containers' copies
// (their one allocation); from the third on the frame is steady.
void warmUp(const std::function<void()>& frame) {
  for (int i = 0; i < 3; ++i) frame();
}

void drawStage(engine::Painter& painter, engine::Stage& stage) {
  painter.beginFrame();
  stage.render(painter, stage.transformationMatrix(), stage.alpha());
  painter.finishFrame();
}

void reportFrame(benchmark::State& state, const engine::RenderStats& s, double allocs) {
  state.counters["draw_calls"] = static_cast<double>(s.drawCalls);
  state.counters["objects"] = static_cast<double>(s.displayObjects);
  state.counters["heap_allocs_per_frame"] = allocs;
}

void walk(benchmark::State& state, SceneKind kind) {
  RenderScene scene(kind);
  if (!scene.ok()) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  engine::CountingBackend backend;
  engine::Painter painter(backend);
  // A frame's animation is part of what the frame costs apart from the rasteriser.
  auto frame = [&] {
    scene.advance(1.0 / 60.0);
    drawStage(painter, scene.stage());
  };
  warmUp(frame);
  const double allocs = allocationsPerFrame(frame);
  for (auto _ : state) frame();
  const engine::RenderStats& s = painter.stats();
  reportFrame(state, s, allocs);
  state.counters["texture_runs"] = RenderScene::textureRuns(kind);
  state.counters["quads"] = static_cast<double>(s.quads);
  // Seconds per display object, printed with an SI prefix (n = ns).
  state.counters["time_per_object"] = benchmark::Counter(
      static_cast<double>(s.displayObjects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What no display list can beat: the vertices alone, from a flat array of quad rectangles.
void floorLoop(benchmark::State& state, SceneKind kind) {
  struct Rect {
    float x0, y0, x1, y1, u0, v0, u1, v1;
  };
  const int quads = RenderScene::quadCount(kind);
  std::vector<Rect> rects;
  rects.reserve(static_cast<std::size_t>(quads));
  for (int q = 0; q < quads; ++q) {
    const float x = static_cast<float>(q % 50) * 14, y = static_cast<float>(q / 50) * 24;
    const float u = static_cast<float>(q % 10) * 0.09375f, v = static_cast<float>(q / 10 % 10) * 0.09375f;
    rects.push_back({x, y, x + 48, y + 48, u, v, u + 0.09375f, v + 0.09375f});
  }
  std::vector<SDL_Vertex> vertices(static_cast<std::size_t>(quads) * 4);
  std::vector<int> indices(static_cast<std::size_t>(quads) * 6);
  const SDL_Color white{255, 255, 255, 255};
  for (auto _ : state) {
    SDL_Vertex* v = vertices.data();
    int* ix = indices.data();
    for (int q = 0; q < quads; ++q, v += 4, ix += 6) {
      const Rect& r = rects[static_cast<std::size_t>(q)];
      v[0] = {{r.x0, r.y0}, white, {r.u0, r.v0}};
      v[1] = {{r.x1, r.y0}, white, {r.u1, r.v0}};
      v[2] = {{r.x0, r.y1}, white, {r.u0, r.v1}};
      v[3] = {{r.x1, r.y1}, white, {r.u1, r.v1}};
      const int base = q * 4;
      ix[0] = base, ix[1] = base + 1, ix[2] = base + 2, ix[3] = base + 1, ix[4] = base + 3, ix[5] = base + 2;
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = quads;
}

void frameOnSoftwareRenderer(benchmark::State& state, SceneKind kind) {
  RenderScene scene(kind);
  if (!scene.ok()) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  dorvane::bench::SoftwareTarget target(RenderScene::kStageWidth, RenderScene::kStageHeight);
  if (!target.ok()) {
    state.SkipWithError(target.error().c_str());
    return;
  }
  engine::Painter painter(target.backend());
  engine::Stage& stage = scene.stage();
  auto frame = [&] {
    scene.advance(1.0 / 60.0);
    target.backend().beginFrame(stage.stageWidth(), stage.stageHeight(), stage.color());
    drawStage(painter, stage);
    target.backend().endFrame();
    target.present();
  };
  warmUp(frame);  // also makes the GPU copies of the textures
  const double allocs = allocationsPerFrame(frame);
  for (auto _ : state) frame();
  reportFrame(state, painter.stats(), allocs);
}

// 1,600 characters of Chinese with Latin words, spaces and punctuation.
std::string mixedText() {
  const char* pieces[] = {"镖局", "押镖", " ", "Escort", "金币", "，", "Lv.35", "江湖", "再见", " ", "VIP", "。", "张三丰"};
  std::string s;
  int chars = 0;
  for (int i = 0; chars < 1600; ++i) {
    const std::string p = pieces[(i * 7) % std::size(pieces)];
    s += p;
    for (unsigned char c : p) chars += (c & 0xC0) != 0x80;
  }
  return s;
}

// The layout of one field of 1,600 characters (the picture is not drawn). Cold: the font's
// cached widths are dropped before each layout, as for the first text of a size.
void textLayout(benchmark::State& state, bool wrap, bool cold) {
  const std::string font = RenderScene::fontPath();
  if (font.empty()) {
    state.SkipWithError("no font");
    return;
  }
  auto& fonts = engine::FontRegistry::getInstance();
  fonts.setDefaultFont(font);
  const std::string text = mixedText();
  for (auto _ : state) {
    if (cold) fonts.closeAll();
    auto field = engine::TextField::create(300, 40, text, "", 20, 0xffffff);
    field->setWordWrap(wrap);
    benchmark::DoNotOptimize(field->numLines());
  }
}

// --benchmark_format=json|csv asks for the library's own reporter; the summary is console-only.
bool consoleOutput(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0)
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Headless like the tests: no window, no sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_render: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) std::fprintf(stderr, "bench_render: TTF_Init failed: %s (text scene skipped)\n", TTF_GetError());

  for (SceneKind kind : {SceneKind::OneAtlas, SceneKind::FourAtlases, SceneKind::Text, SceneKind::Battle}) {
    const std::string name = RenderScene::name(kind);
    benchmark::RegisterBenchmark((name + "/walk").c_str(), walk, kind)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/floor").c_str(), floorLoop, kind)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/frame").c_str(), frameOnSoftwareRenderer, kind)
        ->Unit(benchmark::kMicrosecond);
  }
  for (bool wrap : {false, true})
    for (bool cold : {false, true})
      benchmark::RegisterBenchmark(
          (std::string("text_layout_1600/") + (wrap ? "wrapped" : "one_line") + (cold ? "_cold" : "")).c_str(),
          textLayout, wrap, cold)
          ->Unit(benchmark::kMillisecond);

  // The allocation counters are only worth reading if the replaced operator new is the one in use.
  const long probeBefore = AllocationCounter::getInstance().count();
  benchmark::DoNotOptimize(std::make_unique<int>(0).get());
  if (AllocationCounter::getInstance().count() == probeBefore) {
    std::fprintf(stderr, "bench_render: the allocation counter does not see operator new\n");
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (consoleOutput(argc, argv)) {
    dorvane::bench::TargetSummary summary(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&summary);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();

  engine::FontRegistry::getInstance().closeAll();
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
  return 0;
}
