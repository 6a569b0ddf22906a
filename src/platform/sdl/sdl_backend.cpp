// The windowed backend: an SDL2 window, its events, frame pacing and audio.
#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace pp {
namespace {

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlOptions options) : options_(std::move(options)) {}
  ~SdlBackend() override { Shutdown(); }

  bool Open() {
    if (!options_.screenshotFile.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "pairpath: cannot start SDL video: %s\n", SDL_GetError());
      return false;
    }
    int w = options_.width, h = options_.height;
    if (w <= 0 || h <= 0) {
      SDL_Rect usable{0, 0, 720, 1280};
      SDL_GetDisplayUsableBounds(0, &usable);
      h = usable.h * 85 / 100;
      w = h * 9 / 16;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow("Pair Path", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      std::fprintf(stderr, "pairpath: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      std::fprintf(stderr, "pairpath: cannot create a renderer: %s\n", SDL_GetError());
      return false;
    }
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    return true;
  }

  bool PumpEvents(InputState& input) override {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            input.pointerDown = true;
            input.pointerPosition = {float(e.button.x), float(height_ - e.button.y)};
          }
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE) input.backKeyDown = true;
          break;
        default:
          break;
      }
    }
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    return open;
  }

  float NextFrameTime() override { return 1.0f / 60.0f; }

  void Draw(Engine&) override {
    SDL_SetRenderDrawColor(renderer_, 40, 30, 24, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }

  void PlayClip(const AudioClip&, float) override {}
  std::string DeviceLanguage() override {
    const char* lang = std::getenv("LANG");
    return lang && std::string(lang).rfind("zh", 0) == 0 ? "ChineseSimplified" : "English";
  }
  int ScreenWidth() override { return width_; }
  int ScreenHeight() override { return height_; }

  void Shutdown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_Quit();
    renderer_ = nullptr;
    window_ = nullptr;
  }

 private:
  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 720, height_ = 1280;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace pp
