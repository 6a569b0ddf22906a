// The window's software drawing of a dealt board at 720x1280 (the argument is
// the difficulty: 0 easy, seen closer, 2 hard), the case the frame-time goal
// is about: a frame whose draw list did not change (built and compared,
// nothing drawn), and frames drawn whole with every tile at rest or halfway
// through its turn (as while a board is dealt).
#include <benchmark/benchmark.h>

#ifdef PAIRPATH_HAVE_SDL
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/sdl/art_cache.hpp"
#include "platform/sdl/renderer.hpp"
#include "scenes/scenes.hpp"
#include "state/shared_state.hpp"

namespace {

constexpr int kW = 720, kH = 1280;

struct PlayScene {
  explicit PlayScene(int level) {
    ResetSharedState();
    engine = std::make_unique<pp::Engine>(std::make_unique<pp::HeadlessBackend>(kW, kH),
                                          std::make_unique<pp::Prefs>(), 7);
    engine->SetLogToStderr(false);
    RegisterGameContent(*engine);
    MenuScriptState::SelStyle = 0;
    MenuScriptState::SelLevel = level;
    engine->world().LoadSceneNow("MainGame");
    for (int i = 0; i < 600 && !PlayScriptState::ReadyRunFlag; ++i) engine->RunFrame();
    for (int i = 0; i < 200; ++i) engine->RunFrame();  // every tile face up
    if (!TTF_WasInit()) TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    art = std::make_unique<pp::sdl::ArtCache>(sdl, pp::sdl::FindFontFiles(nullptr), false);
    renderer = std::make_unique<pp::sdl::Renderer>(sdl, *art);
    renderer->Build(*engine, kW, kH, {});  // every picture painted once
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
      if (mr && mr->mesh == "Tile") obj.SetEulerAngles({270 + degrees, 180, 0});
    });
  }
  void DrawWhole() {
    renderer->Invalidate();
    renderer->Build(*engine, kW, kH, {});
    renderer->Render();
  }

  std::unique_ptr<pp::Engine> engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<pp::sdl::ArtCache> art;
  std::unique_ptr<pp::sdl::Renderer> renderer;
};

void BM_UnchangedFrame(benchmark::State& state) {
  PlayScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scene.renderer->Build(*scene.engine, kW, kH, {}));
  state.counters["items"] = static_cast<double>(scene.renderer->itemCount());
}
BENCHMARK(BM_UnchangedFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WholeFrameTilesAtRest(benchmark::State& state) {
  PlayScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.DrawWhole();
}
BENCHMARK(BM_WholeFrameTilesAtRest)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WholeFrameTilesTurning(benchmark::State& state) {
  PlayScene scene(static_cast<int>(state.range(0)));
  scene.TurnTiles(45);
  scene.DrawWhole();  // the turned sizes painted once
  for (auto _ : state) scene.DrawWhole();
}
BENCHMARK(BM_WholeFrameTilesTurning)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
#endif

BENCHMARK_MAIN();
