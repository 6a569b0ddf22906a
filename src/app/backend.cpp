#include "app/backend.hpp"

#include <cstdio>
#include <limits>

#include "platform/headless/headless_backend.hpp"
#ifdef PAIRPATH_HAVE_SDL
#include "platform/sdl/sdl_backend.hpp"
#endif

namespace app {

namespace {

// A backend that reports a fixed device language (--language) and leaves
// everything else to the backend it wraps.
class LanguageOverride : public pp::Backend {
 public:
  LanguageOverride(std::unique_ptr<pp::Backend> inner, std::string language)
      : inner_(std::move(inner)), language_(std::move(language)) {}
  void Init(pp::Engine& e) override { inner_->Init(e); }
  bool PumpEvents(pp::InputState& input) override { return inner_->PumpEvents(input); }
  float NextFrameTime() override { return inner_->NextFrameTime(); }
  void Draw(pp::Engine& e) override { inner_->Draw(e); }
  void PlayClip(const pp::AudioClip& clip, float volume) override {
    inner_->PlayClip(clip, volume);
  }
  std::string DeviceLanguage() override { return language_; }
  int ScreenWidth() override { return inner_->ScreenWidth(); }
  int ScreenHeight() override { return inner_->ScreenHeight(); }
  void BeforeSceneLoad() override { inner_->BeforeSceneLoad(); }
  void Shutdown() override { inner_->Shutdown(); }

 private:
  std::unique_ptr<pp::Backend> inner_;
  std::string language_;
};

}  // namespace

std::unique_ptr<pp::Backend> MakeBackend(const Options& options) {
  if (options.headless) {
    return std::make_unique<pp::HeadlessBackend>(
        options.screenWidth, options.screenHeight,
        options.language.empty() ? std::string("English") : options.language);
  }
#ifdef PAIRPATH_HAVE_SDL
  pp::SdlOptions sdl;
  sdl.width = options.width;
  sdl.height = options.height;
  sdl.fullscreen = options.fullscreen;
  sdl.mute = options.mute;
  sdl.adsPreview = options.adsPreview;
  sdl.renderer = options.renderer;
  sdl.screenshotFile = options.screenshotFile;
  // With a script the screenshot is taken when the script ends (at shutdown).
  sdl.screenshotFrames = options.frames > 0           ? options.frames
                         : options.scriptFile.empty() ? 1
                                                      : std::numeric_limits<int>::max();
  sdl.frameStats = options.frameStats;
  std::unique_ptr<pp::Backend> window = pp::MakeSdlBackend(sdl);
  if (!window) {
    std::fprintf(stderr, "pairpath: the window could not be opened (see above); try --headless\n");
    return nullptr;
  }
  if (options.language.empty()) return window;
  return std::make_unique<LanguageOverride>(std::move(window), options.language);
#else
  std::fprintf(stderr, "pairpath: this build has no window; run it with --headless\n");
  return nullptr;
#endif
}

}  // namespace app
