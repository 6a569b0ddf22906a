// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The windowed backend: the SDL window and its events, frame pacing, the
// renderer, sound, keys, screenshots and frame statistics.
#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <malloc.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/language.hpp"
#include "platform/physics.hpp"
#include "platform/sdl/art_cache.hpp"
#include "platform/sdl/display_loss.hpp"
#include "platform/sdl/frame_stats.hpp"
#include "platform/sdl/pacing.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/renderer_parts.hpp"
#include "platform/sdl/sound.hpp"

namespace pp {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Whether SDL runs on a driver with a real display, or on one the user chose
// by name (SDL_VIDEODRIVER=offscreen).
bool DriverAsked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && std::strstr(asked, driver) != nullptr;
}

// An environment variable that is set and not empty.
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

void ReportNoDisplay() {
  const char* display = Named("DISPLAY") ? std::getenv("DISPLAY") : nullptr;
  std::fprintf(stderr, "pairpath: no display found (%s%s); run it with --headless for no window\n",
               display ? "cannot reach DISPLAY " : "DISPLAY is not set", display ? display : "");
}

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlOptions options) : options_(std::move(options)) {}
  ~SdlBackend() override { Shutdown(); }

  bool Open();

  void Init(Engine& engine) override;
  bool PumpEvents(InputState& input) override;
  float NextFrameTime() override;
  void Draw(Engine& engine) override;
  void PlayClip(const AudioClip& clip, float volume) override {
    if (sound_) sound_->Play(clip.name, volume);
  }
  std::string DeviceLanguage() override {
    return options_.language.empty() ? DeviceLanguageFromEnvironment() : options_.language;
  }
  bool SetClipboardText(const std::string& text) override;
  int ScreenWidth() override { return layoutW_; }
  int ScreenHeight() override { return layoutH_; }
  void BeforeSceneLoad() override { layoutW_ = width_, layoutH_ = height_; }
  void Shutdown() override;
  bool Succeeded() const override { return !screenshotFailed_; }

 private:
  bool offscreen() const { return !options_.screenshotFile.empty(); }
#ifdef __EMSCRIPTEN__
  bool pageSurface() const { return pageSurface_ != nullptr; }
#else
  static constexpr bool pageSurface() { return false; }
#endif
  void UpdateSize();
  void SetArtBudget();
  static constexpr double kArtBudgetScreens = 2.5;
  // The renderer in use, for --frame-stats; `gl` is the GL driver asked.
  std::string RendererName(const std::string& gl) const;
  Vec2 ToPixels(float x, float y) const;  // window points -> drawable pixels
  // Drawable pixels (top left origin) -> the running scene's screen (y up).
  Vec2 ToScene(Vec2 pixels) const;
  void OnKey(const SDL_Keysym& key, InputState& input);
  void OpenSound();
  bool SaveScreenshot();
  void Present();
#ifndef __EMSCRIPTEN__
  void WarmDisplay();
#else
  SDL_Renderer* CreatePageRenderer();
  void ReshapePageSurface();
  void SendToPage(const std::vector<SDL_Rect>& areas);
#endif

  SdlOptions options_;
  std::thread fontSearch_;
  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::ArtCache> art_;
  std::unique_ptr<sdl::Renderer> scene_;
  std::unique_ptr<sdl::Sound> sound_;
  bool soundTried_ = false;
#ifdef __EMSCRIPTEN__
  // A page has one thread: the device opens once the first picture is shown
  // (opening the browser's audio takes a while) and the clips are made a few
  // a frame after it, while the start-up screen shows, instead of all in the
  // frame before the first picture.
  static constexpr bool kSoundMadeOverFrames = true;
#else
  static constexpr bool kSoundMadeOverFrames = false;
#endif
  static constexpr double kSoundMakingMs = 2.0;
  // The pictures of a scene the game will show next are painted while the
  // present one shows, after its own: a page paints on its one thread,
  // where the next scene would otherwise wait frames for them.
#ifdef __EMSCRIPTEN__
  static constexpr bool kPaintScenesAhead = true;
#else
  static constexpr bool kPaintScenesAhead = false;
#endif
  int width_ = 720, height_ = 1280;  // drawable pixels
  // The window's size when the running scene was built (its screen lies
  // inside it). After a resize the scene is shown scaled to fit.
  int layoutW_ = 720, layoutH_ = 1280;
  bool windowSurface_ = false;  // the software renderer draws into the window's surface
#ifdef __EMSCRIPTEN__
  // A page is drawn by the software renderer into pixels of the backend's
  // own, as many as the canvas has (device pixels), and only the areas that
  // changed are sent to the canvas (see SendToPage).
  std::vector<std::uint32_t> pagePixels_;
  SDL_Surface* pageSurface_ = nullptr;
  std::vector<std::uint32_t> sending_;  // an area's pixels in the canvas's byte order
#endif
#ifndef __EMSCRIPTEN__
  bool displayWarmed_ = false;  // the window's image sent once before the first picture
#endif
  bool hidden_ = false;
  bool closed_ = false;
  bool saved_ = false;
  bool screenshotFailed_ = false;
  int framesDrawn_ = 0;
  std::string shownScene_;  // the name of the scene loaded last
  // Frames a freshly loaded scene may wait for its pictures.
  static constexpr int kHoldFrames = 20;
  int holdFrames_ = kHoldFrames;                   // the first scene too
  static constexpr float kShortestFrame = 0.001f;  // seconds; a held scene's frames
  // When the next frame starts (not in a page: the browser paces it).
  [[maybe_unused]] sdl::Pacing pacing_{1000.0 / 60.0};
  [[maybe_unused]] static constexpr int kHiddenWaitMs = 500;
  // Frame timing.
  Clock::time_point lastFrameStart_ = Clock::now();
  Clock::time_point stepStart_ = Clock::now();
  double stepCpuMs_ = 0;  // the process's CPU time then
  double refreshMs_ = 1000.0 / 60.0;
  sdl::FrameStats stats_;
  // Pointer.
  bool pointerHeld_ = false;
  Vec2 pointer_{0, 0};
};

bool SdlBackend::Open() {
  sdl::MillisecondsSinceProcessStart();  // read the start time early
#ifndef __EMSCRIPTEN__
  // Fontconfig reads its configuration and caches while SDL connects to the
  // display. (A browser page has neither threads nor fontconfig.)
  fontSearch_ = std::thread([] { sdl::FindFontFiles(nullptr); });
  // Pictures are painted into big buffers that live for a frame or two. By
  // default the allocator learns to keep such sizes on its heap after the
  // first is freed, and the heap then holds on to the memory; a fixed
  // threshold gives every big buffer back as soon as it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  if (offscreen()) {
    // No display: the dummy video driver with the software renderer, so no
    // GL library is ever loaded.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    options_.renderer = "software";
  }
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The game takes no typed text, so X's built-in input method need not read
  // the locale's compose table: thousands of lines parsed at every launch,
  // about a third of the time SDL takes to start. A compose file the user
  // chose is left alone.
  setenv("XCOMPOSEFILE", "/dev/null", /*overwrite=*/0);
#ifndef __EMSCRIPTEN__  // a page has one driver, the browser's canvas
  if (!offscreen() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    // Only drivers that show a window; Wayland only where a compositor is
    // named, so that a missing one is not reported on top of our own line.
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                Named("WAYLAND_DISPLAY") ? "wayland,x11,kmsdrm" : "x11,kmsdrm");
  }
#endif
  // The game's own handlers leave on SIGINT and SIGTERM (and SIGHUP, SIGQUIT).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only what the game uses: video (with its events); audio comes later.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    ReportNoDisplay();
    return false;
  }
  if (!offscreen() && !DriverAsked()) {
    // Without a display SDL falls back to drivers that draw nowhere: the game
    // would run unseen until killed.
    ReportNoDisplay();
    SDL_Quit();
    return false;
  }
  std::string gl;
  const bool software = sdl::ChooseRenderer(options_.renderer, [&gl] {
                          return gl = sdl::ProbeGlRenderer();
                        }) == sdl::RendererKind::Software;
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  int w = options_.width, h = options_.height;
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas; a window of another size than the canvas's
  // takes the canvas's size at once and follows it when it changes.
  w = h = 1;
#endif
  if (w <= 0 || h <= 0) {
    SDL_DisplayMode mode;
    h = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 ? mode.h * 85 / 100 : 1088;
    w = h * 9 / 16;
    if (offscreen()) w = 720, h = 1280;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    refreshMs_ = 1000.0 / mode.refresh_rate;
  pacing_.SetRefresh(refreshMs_);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen && !offscreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (offscreen()) flags |= SDL_WINDOW_HIDDEN;
  window_ =
      SDL_CreateWindow("Pair Path", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    std::fprintf(stderr, "pairpath: cannot open a window: %s; try --headless\n", SDL_GetError());
    return false;
  }
#ifndef __EMSCRIPTEN__
  SDL_SetWindowMinimumSize(window_, 240, 320);
#endif
  // The icon the window manager shows (_NET_WM_ICON on X11).
  if (SDL_Surface* icon = sdl::LoadPng(options_.iconPng, options_.iconPngSize)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
#ifdef __EMSCRIPTEN__
  renderer_ = CreatePageRenderer();
#else
  const Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rflags);
#endif
  if (!renderer_ && !software) {
    std::fprintf(stderr, "pairpath: no accelerated renderer (%s); using the software one\n",
                 SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    std::fprintf(stderr, "pairpath: cannot create a renderer: %s; try --headless\n",
                 SDL_GetError());
    return false;
  }
  stats_.SetRenderer(RendererName(gl));
  if (!options_.frameLog.empty() && !stats_.OpenLog(options_.frameLog))
    std::fprintf(stderr, "pairpath: cannot write the frame log %s\n", options_.frameLog.c_str());
  SDL_RendererInfo info{};
  windowSurface_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                   (info.flags & SDL_RENDERER_SOFTWARE) && !offscreen() && !pageSurface();
  if (TTF_Init() != 0) std::fprintf(stderr, "pairpath: SDL_ttf failed: %s\n", TTF_GetError());
  // A game whose buttons would all be blank does not start.
  if (fontSearch_.joinable()) fontSearch_.join();
  if (const std::string missing = sdl::MissingTextFont(sdl::FindFontFiles(nullptr));
      !missing.empty()) {
    std::fprintf(stderr, "pairpath: %s\n", missing.c_str());
    if (options_.showFaults) ShowErrorWindow(missing);
    return false;
  }
  UpdateSize();
  if (!offscreen()) {
    // The first touch of the window's fresh pixel memory is paid here, while
    // the game starts, rather than in its first frame.
    const SDL_Color ground = sdl::Renderer::kGround;
    SDL_SetRenderDrawColor(renderer_, ground.r, ground.g, ground.b, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
  }
  layoutW_ = width_, layoutH_ = height_;
  return true;
}

std::string SdlBackend::RendererName(const std::string& gl) const {
  SDL_RendererInfo info{};
  std::string name = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
  if (!(info.flags & SDL_RENDERER_SOFTWARE)) name = "gpu (" + name + ")";
  if (options_.renderer == "auto" && !offscreen())
    name += gl.empty() ? ", auto: no hardware GL" : ", auto: GL " + gl;
  return name;
}

void SdlBackend::SetArtBudget() {
  if (!art_) return;
  // Pictures are kept within two and a half screens' worth of pixels: the
  // scene's backdrop (a screen), its board, bands and dialogs, and the next
  // scene's backdrop on its way. Beyond that the pictures not used lately go
  // (the menu's backdrop while a stage is played: painted again, while the
  // menu waits for its pictures, when it comes back). In a window wider than
  // the screen, backdrops are painted at full size only on the screen; what
  // they show beyond it (a sixteenth of the pixels) adds two scenes' worth.
  const int screenW = engine_ ? engine_->ScreenWidthIn(width_, height_) : width_;
  const double screen = static_cast<double>(screenW) * height_;
  const double beyond = static_cast<double>(std::max(0, width_ - screenW)) * height_ / 16;
  art_->SetMemoryBudget(static_cast<std::size_t>((kArtBudgetScreens * screen + 2 * beyond) * 4));
}

void SdlBackend::UpdateSize() {
#ifdef __EMSCRIPTEN__
  ReshapePageSurface();
#endif
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
    width_ = w, height_ = h;
}

Vec2 SdlBackend::ToPixels(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1;
  const float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1;
  return {x * sx, y * sy};
}

Vec2 SdlBackend::ToScene(Vec2 p) const {
  const int w = engine_ ? engine_->screenWidth() : layoutW_;
  const int h = engine_ ? engine_->screenHeight() : layoutH_;
  const Vec2 q = sdl::MakeFit(width_, height_, w, h).Unmap(p);
  return {q.x, static_cast<float>(h) - q.y};
}

void SdlBackend::Init(Engine& engine) {
  engine_ = &engine;
  sdl::WatchDisplayLoss([&engine] {
    engine.QuitNow();
    return engine.prefs().unsavedChanges() ? kExitUnsavedProgress : 0;
  });
  if (fontSearch_.joinable()) fontSearch_.join();
  const sdl::FontFiles& files =
      sdl::FindFontFiles([&engine](const std::string& line) { engine.LogError(line); });
  // A screenshot paints every picture before its frame, so it never catches
  // one still being painted by the worker.
  art_ = std::make_unique<sdl::ArtCache>(renderer_, files, /*useWorker=*/!offscreen());
  art_->SetPainters(&engine.painters());
  scene_ = std::make_unique<sdl::Renderer>(renderer_, *art_);
#ifdef __EMSCRIPTEN__
  scene_->SetSurface(pageSurface_);
#endif
  SetArtBudget();
  // UI texts are laid out with the real glyph widths.
  sdl::Fonts* fonts = &art_->fonts();
  SetGlyphAdvance(
      [fonts](char32_t cp, int size) { return fonts->Advance(cp, size, sdl::UiFace(size)); });
}

void SdlBackend::OpenSound() {
  soundTried_ = true;
  if (options_.mute) return;
  auto sound = std::make_unique<sdl::Sound>();
  std::string error;
  if (!sound->Open(engine_ ? engine_->painters().sounds() : sdl::Sounds{}, error,
                   /*later=*/kSoundMadeOverFrames)) {
    if (engine_) engine_->Log("audio: no sound device (" + error + "); the game runs silent");
    return;
  }
  sound_ = std::move(sound);
}

#ifdef __EMSCRIPTEN__
// The page's clipboard: SDL's does not reach it in the browser. The write is
// asked for inside the click's handling, as the browser wants; a page that
// refuses it (no permission, no secure context) leaves the clipboard as it was.
EM_JS(int, PairPathCopyText, (const char* text), {
  const line = UTF8ToString(text);
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(line).catch(function(){});
  return 1;
});

bool SdlBackend::SetClipboardText(const std::string& text) {
  return PairPathCopyText(text.c_str()) != 0;
}
#else
bool SdlBackend::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  std::fprintf(stderr, "pairpath: cannot copy to the clipboard: %s\n", SDL_GetError());
  return false;
}
#endif

void SdlBackend::OnKey(const SDL_Keysym& key, InputState& input) {
  switch (key.sym) {
    case SDLK_ESCAPE:
      input.backKeyDown = true;
      return;
    case SDLK_LEFT:
      input.keysDown.push_back(Key::Left);
      return;
    case SDLK_RIGHT:
      input.keysDown.push_back(Key::Right);
      return;
    case SDLK_UP:
      input.keysDown.push_back(Key::Up);
      return;
    case SDLK_DOWN:
      input.keysDown.push_back(Key::Down);
      return;
    case SDLK_TAB:
      input.keysDown.push_back((key.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab);
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      input.keysDown.push_back(Key::Enter);
      return;
    case SDLK_F1:
      input.keysDown.push_back(Key::F1);
      return;
    case SDLK_h:
      input.keysDown.push_back(Key::H);
      return;
    case SDLK_r:
      input.keysDown.push_back(Key::R);
      return;
    case SDLK_p:
      input.keysDown.push_back(Key::P);
      return;
    case SDLK_F2:
      input.keysDown.push_back(Key::Restart);
      return;
    case SDLK_z:
      if (key.mod & (KMOD_CTRL | KMOD_GUI))
        input.keysDown.push_back((key.mod & KMOD_SHIFT) ? Key::Redo : Key::Undo);
      return;
    case SDLK_y:
      if (key.mod & (KMOD_CTRL | KMOD_GUI)) input.keysDown.push_back(Key::Redo);
      return;
    case SDLK_BACKSPACE:
      input.keysDown.push_back(Key::Backspace);
      return;
    default:
      break;
  }
  int digit = -1;
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) digit = key.sym - SDLK_0;
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) digit = key.sym - SDLK_KP_1 + 1;
  if (key.sym == SDLK_KP_0) digit = 0;
  if (digit >= 0) input.keysDown.push_back(static_cast<Key>(static_cast<int>(Key::Digit0) + digit));
}

bool SdlBackend::PumpEvents(InputState& input) {
  if (!soundTried_ && (kSoundMadeOverFrames ? stats_.firstFrameMs() >= 0 : framesDrawn_ > 0) &&
      !offscreen())
    OpenSound();  // after the first picture is up
  else if (sound_ && !sound_->allMade())
    sound_->MakeSome(kSoundMakingMs);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input.focusLost = true;
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            input.focusLost = true;
            hidden_ = true;
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_EXPOSED:
            hidden_ = false;
            if (scene_) scene_->Invalidate();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSize();
            SetArtBudget();
            if (scene_) scene_->Invalidate();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        pointerHeld_ = true;
        input.pointerDown = true;
        input.pointerPosition = ToScene(pointer_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) pointerHeld_ = false;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          pointer_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERDOWN:
        pointer_ = {e.tfinger.x * static_cast<float>(width_),
                    e.tfinger.y * static_cast<float>(height_)};
        pointerHeld_ = true;
        input.pointerDown = true;
        input.pointerPosition = ToScene(pointer_);
        break;
      case SDL_FINGERMOTION:
        pointer_ = {e.tfinger.x * static_cast<float>(width_),
                    e.tfinger.y * static_cast<float>(height_)};
        break;
      case SDL_FINGERUP:
        pointerHeld_ = false;
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat || e.key.keysym.sym != SDLK_ESCAPE) OnKey(e.key.keysym, input);
        break;
      default:
        break;
    }
  }
  stepStart_ = Clock::now();
  stepCpuMs_ = sdl::ProcessCpuMilliseconds();
  return !closed_;
}

float SdlBackend::NextFrameTime() {
  // A frame's time is the time since the last frame started (at most a
  // tenth of a second), so the game's clock is the time the frame starts
  // at: what is due at a time (a foreseen change) is drawn by the first
  // frame that starts after it.
  const Clock::time_point now = Clock::now();
  const float dt = static_cast<float>(std::clamp(Ms(lastFrameStart_, now) / 1000.0, 0.0, 0.1));
  lastFrameStart_ = now;
  // Screenshots are repeatable: every frame lasts exactly 1/60 s.
  if (offscreen()) return 1.0f / 60.0f;
  // A scene held back while its pictures are painted is not seen yet, so
  // its clock all but waits: what it animates from its start (the deal's
  // tiles sliding in) is then seen from the start.
  if (holdFrames_ > 0) return kShortestFrame;
  return std::max(dt, kShortestFrame);
}

bool SdlBackend::SaveScreenshot() {
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    screenshotFailed_ = true;
    return false;
  }
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                       shot->pitch) == 0 &&
                  sdl::SavePng(shot, options_.screenshotFile);
  SDL_FreeSurface(shot);
  if (!ok) screenshotFailed_ = true;
  if (engine_) {
    if (ok)
      engine_->Log("screenshot saved to " + options_.screenshotFile);
    else
      engine_->LogError("screenshot could not be saved to " + options_.screenshotFile + ": " +
                        SDL_GetError());
  }
  return ok;
}

void SdlBackend::Draw(Engine& engine) {
  if (!scene_) return;
#ifdef __EMSCRIPTEN__
  // The canvas keeps what was sent to it until its size is set again.
  if (EM_ASM_INT(return Module.pairpathTakeCanvasReset();)) scene_->Invalidate();
#endif
  const bool last = offscreen() && framesDrawn_ + 1 >= std::max(1, options_.screenshotFrames);
  sdl::Overlay overlay;
  overlay.pointerHeld = pointerHeld_;
  overlay.pointer = pointer_;
  overlay.cursor = engine.keyCursor();
  bool drawn = false;
  [[maybe_unused]] bool quiet = false;
  if (engine.sceneJustLoaded()) {
    // The new scene's objects start next frame; until its pictures are
    // painted (a few frames at most) the screen keeps the last picture, so
    // a scene never shows half built or piece by piece.
    holdFrames_ = kHoldFrames;
    // What only the scenes before it showed goes once it has asked for its
    // own pictures; a stage that follows a stage keeps the game's.
    if (engine.world().activeScene() != shownScene_) {
      shownScene_ = engine.world().activeScene();
      art_->SceneChanged();
    }
  } else if (!hidden_) {
    // While the scene may still wait, the worker paints every picture it
    // lacks; the last frame it may wait for them paints what is left itself.
    art_->SetHeld(holdFrames_ > 1 && !last);
    bool changed = scene_->Build(engine, width_, height_, overlay);
    art_->SetHeld(false);
    if (holdFrames_ > 0) {
      --holdFrames_;
      if (scene_->missingPictures() > 0 && holdFrames_ > 0 && !last)
        changed = false;
      else
        holdFrames_ = 0;
    }
    if (changed || (last && !saved_)) {
      scene_->Render();
      drawn = true;
    }
    quiet = (!changed || scene_->changedAsForeseen()) && holdFrames_ == 0 &&
            scene_->missingPictures() == 0 && !art_->Busy();
    if (offscreen()) {
      // The picture stays in the back buffer; it is saved after the last
      // frame asked for, or when the game ends before that.
      if (last && !saved_) saved_ = SaveScreenshot() || true;
    } else if (drawn) {
      Present();
    }
  }
  ++framesDrawn_;
  if (drawn && stats_.firstFrameMs() < 0) {
    stats_.FirstFrame(sdl::MillisecondsSinceProcessStart());
    // The next screen's window-wide backdrop is painted while the start-up
    // screen shows, after that screen's own title (the worker paints in turn),
    // in the parts the renderer will draw it from.
    for (const std::string& name : engine.painters().PaintedAtStart())
      scene_->PrefetchBackdrop(name, SDL_Rect{0, 0, width_, height_});
  }
  if (stats_.firstFrameMs() >= 0)
    for (const std::string& name : engine.TakeScenesAhead()) {
      World apart;
      if (kPaintScenesAhead && engine.world().BuildApart(name, apart))
        scene_->PaintAhead(apart, engine.screenHeight());
    }
  for (const ObjectRef& ref : engine.TakeObjectsAhead())
    if (GameObject* obj = ref.Get()) scene_->PaintAhead(*obj, engine.screenHeight());
  if (!offscreen()) art_->GiveBackMemoryWhenQuiet();
  // Everything the frame did up to its wait for the next one counts.
  stats_.Frame(Ms(stepStart_, Clock::now()), drawn, sdl::ProcessCpuMilliseconds() - stepCpuMs_,
               engine.world().activeScene());
  stats_.SetNotBuilt(scene_->framesNotBuilt());
  stats_.SetBuiltInPart(scene_->framesBuiltInPart());
  if (last) closed_ = true;
  if (offscreen()) return;
#ifndef __EMSCRIPTEN__  // in a page the browser paces the frames and stops them while hidden
  if (hidden_) {
    // Hidden or minimised: wait for an event instead of spinning (the game
    // paused itself when the window lost its focus).
    SDL_WaitEventTimeout(nullptr, kHiddenWaitMs);
    return;
  }
#endif
#ifndef __EMSCRIPTEN__
  if (!displayWarmed_ && windowSurface_ && !drawn && stats_.firstFrameMs() < 0) {
    // The display reads a fresh window image page by page the first time it
    // is sent (a whole window's worth: 10-20 ms under X). Sent once in the
    // wait before the first picture, in the first scene's own background
    // colour, the first real picture goes out as fast as any later one.
    displayWarmed_ = true;
    WarmDisplay();
  }
  // Keep to the display's pace when vsync did not (skipped frames, software).
  const double elapsed = Ms(lastFrameStart_, Clock::now());
  if (elapsed < refreshMs_ - 1.0) SDL_Delay(static_cast<Uint32>(refreshMs_ - elapsed));
  // The frame's time is when it started, so what is due at an engine time
  // is due that long after this frame's start; a millisecond more, so that
  // the frame then finds it done.
  const double due = std::min(scene_->nextChangeDue(), engine.nextTimerDue());
  const double dueInMs = (due - engine.time()) * 1000 + 1;
  const double pace = pacing_.Next(quiet, dueInMs);
  const double waited = Ms(lastFrameStart_, Clock::now());
  if (waited < pace - 1.0)
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(pace - waited)));
#endif
}

#ifndef __EMSCRIPTEN__
void SdlBackend::WarmDisplay() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  SDL_Color ground{0, 0, 0, 255};
  if (GameObject* cam = MainCamera())
    if (auto* c = cam->GetComponent<Camera>()) ground = sdl::parts::ToSdl(c->background);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, ground.r, ground.g, ground.b));
  SDL_UpdateWindowSurface(window_);
}
#endif

void SdlBackend::Present() {
  const std::vector<SDL_Rect>& areas = scene_->paintedAreas();
#ifdef __EMSCRIPTEN__
  SendToPage(areas);
  return;
#endif
  if (!windowSurface_ || areas.empty()) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // SDL's software renderer draws straight into the window's surface, and
  // presenting sends all of it to the display. Only the areas painted are
  // sent: the windmill's fan turning is a small part of the screen.
  SDL_RenderFlush(renderer_);
  if (areas.size() == 1 && areas[0].w <= 0) return;
  SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
}

#ifdef __EMSCRIPTEN__
SDL_Renderer* SdlBackend::CreatePageRenderer() {
  ReshapePageSurface();
  return pageSurface_ ? SDL_CreateSoftwareRenderer(pageSurface_) : nullptr;
}

// The pixels follow the canvas's size, which SDL sets from the page's layout
// and the device pixel ratio. SDL's software renderer keeps the surface it
// was made for (and its textures, the art cache's pictures, with it), so the
// same surface takes the new size and the renderer's viewport follows.
void SdlBackend::ReshapePageSurface() {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  w = std::max(w, 1), h = std::max(h, 1);
  if (pageSurface_ && pageSurface_->w == w && pageSurface_->h == h) return;
  pagePixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
  if (!pageSurface_) {
    pageSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(pagePixels_.data(), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGB888);
    return;
  }
  pageSurface_->pixels = pagePixels_.data();
  pageSurface_->w = w, pageSurface_->h = h, pageSurface_->pitch = w * 4;
  SDL_SetClipRect(pageSurface_, nullptr);
  if (renderer_) SDL_RenderSetViewport(renderer_, nullptr);
  if (scene_) scene_->SetSurface(pageSurface_);
}

// Each area painted goes to the canvas as it is: its pixels turned to the
// canvas's byte order (RGBA), put at their place. A frame that changed a
// small part of the screen sends that part alone.
void SdlBackend::SendToPage(const std::vector<SDL_Rect>& areas) {
  if (!pageSurface_) return;
  const SDL_Rect whole{0, 0, pageSurface_->w, pageSurface_->h};
  const std::vector<SDL_Rect> all{whole};
  for (const SDL_Rect& area : areas.empty() ? all : areas) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&area, &whole, &r)) continue;
    sending_.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    std::uint32_t* out = sending_.data();
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::uint32_t* in = pagePixels_.data() + static_cast<std::size_t>(y) * whole.w + r.x;
      for (int x = 0; x < r.w; ++x) {
        const std::uint32_t v = in[x];  // 0xXXRRGGBB
        *out++ = 0xFF000000u | (v & 0x0000FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
      }
    }
    EM_ASM({ Module.pairpathPut($0, $1, $2, $3, $4); }, sending_.data(), r.x, r.y, r.w, r.h);
  }
}
#endif

void SdlBackend::Shutdown() {
  if (fontSearch_.joinable()) fontSearch_.join();
  if (offscreen() && !saved_ && renderer_ && framesDrawn_ > 0) saved_ = SaveScreenshot() || true;
  if (options_.frameStats && stats_.drawn() + stats_.skipped() > 0) {
    std::fprintf(stderr, "%s\n", stats_.Report().c_str());
    options_.frameStats = false;
  }
  if (art_) SetGlyphAdvance([](char32_t, int size) { return 0.6f * static_cast<float>(size); });
  scene_.reset();
  art_.reset();
  sound_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
#ifdef __EMSCRIPTEN__
  if (pageSurface_) SDL_FreeSurface(pageSurface_);
  pageSurface_ = nullptr;
#endif
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || renderer_) {
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace pp
