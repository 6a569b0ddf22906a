// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The window's software drawing of a dealt board, the case the frame-time
// goal is about: a frame whose draw list did not change (built and compared,
// nothing drawn), and frames drawn whole with every tile at rest or halfway
// through its turn (as while a board is dealt). Arguments: screen width,
// height, difficulty (0 easy, seen closer; 2 hard). The common phone and
// window sizes run by default; `--size WxH` runs one size instead.
#include <benchmark/benchmark.h>

#ifdef PAIRPATH_HAVE_SDL
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/sdl/art_cache.hpp"
#include "platform/sdl/renderer.hpp"
#include "scenes/scenes.hpp"
#include "state/shared_names.hpp"
#include "state/shared_state.hpp"

namespace {

struct PlayScene {
  explicit PlayScene(const benchmark::State& state)
      : width(static_cast<int>(state.range(0))), height(static_cast<int>(state.range(1))) {
    const int level = static_cast<int>(state.range(2));
    ResetSharedState();
    engine = std::make_unique<pp::Engine>(std::make_unique<pp::HeadlessBackend>(width, height),
                                          std::make_unique<pp::Prefs>(), 7);
    engine->SetLogToStderr(false);
    RegisterGameContent(*engine);
    MenuScriptState::SelStyle = 0;
    MenuScriptState::SelLevel = level;
    engine->world().LoadSceneNow(scene_names::kMainGame);
    for (int i = 0; i < 600 && !PlayScriptState::ReadyRunFlag; ++i) engine->RunFrame();
    for (int i = 0; i < 200; ++i) engine->RunFrame();  // every tile face up
    if (!TTF_WasInit()) TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    art = std::make_unique<pp::sdl::ArtCache>(sdl, pp::sdl::FindFontFiles(nullptr), false);
    renderer = std::make_unique<pp::sdl::Renderer>(sdl, *art);
    renderer->SetSurface(surface);
    renderer->Build(*engine, width, height, {});  // every picture painted once
    renderer->Render();
  }
  ~PlayScene() {
    renderer.reset();
    art.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  void TurnTiles(float degrees) {
    engine->world().ForEach([&](pp::GameObject& obj) {
      const auto* mr = obj.GetComponent<pp::MeshRenderer>();
      if (mr && mr->kind.frontLayer > 0)  // a tile: the box with an ivory layer
        obj.SetEulerAngles({270 + degrees, 180, 0});
    });
  }
  void DrawWhole() {
    renderer->Invalidate();
    renderer->Build(*engine, width, height, {});
    renderer->Render();
  }

  const int width, height;
  std::unique_ptr<pp::Engine> engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<pp::sdl::ArtCache> art;
  std::unique_ptr<pp::sdl::Renderer> renderer;
};

void BM_UnchangedFrame(benchmark::State& state) {
  PlayScene scene(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(scene.renderer->Build(*scene.engine, scene.width, scene.height, {}));
  state.counters["items"] = static_cast<double>(scene.renderer->itemCount());
}

void BM_WholeFrameTilesAtRest(benchmark::State& state) {
  PlayScene scene(state);
  for (auto _ : state) scene.DrawWhole();
}

void BM_WholeFrameTilesTurning(benchmark::State& state) {
  PlayScene scene(state);
  scene.TurnTiles(45);
  scene.DrawWhole();  // the turned sizes painted once
  for (auto _ : state) scene.DrawWhole();
}

void Register(int w, int h) {
  for (auto* b :
       {benchmark::RegisterBenchmark("BM_UnchangedFrame", BM_UnchangedFrame),
        benchmark::RegisterBenchmark("BM_WholeFrameTilesAtRest", BM_WholeFrameTilesAtRest),
        benchmark::RegisterBenchmark("BM_WholeFrameTilesTurning", BM_WholeFrameTilesTurning)}) {
    b->ArgNames({"w", "h", "level"})->Args({w, h, 0})->Args({w, h, 2});
    b->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  int w = 0, h = 0;
  for (int i = 0; i < argc; ++i) {
    if (i + 1 < argc && std::strcmp(argv[i], "--size") == 0) {
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "render_bench: --size WxH\n");
        return 2;
      }
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (w > 0) {
    Register(w, h);
  } else {
    for (const auto& [sw, sh] : {std::pair{720, 1280}, {1080, 2340}, {1200, 1800}, {1440, 2560}})
      Register(sw, sh);
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
#else
BENCHMARK_MAIN();
#endif
