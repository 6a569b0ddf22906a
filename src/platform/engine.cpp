// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/engine.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <random>

#include "platform/ads_local.hpp"
#include "platform/countdown.hpp"
#include "platform/quit_signals.hpp"

namespace pp {

namespace {

Engine* g_current = nullptr;

[[noreturn]] void Fatal(const char* what) {
  std::cerr << "fatal: " << what << std::endl;
  std::abort();
}

}  // namespace

struct Engine::Rng {
  std::mt19937 gen;
};

Engine::Engine(std::unique_ptr<Backend> backend, std::unique_ptr<Prefs> prefs, std::uint32_t seed)
    : backend_(std::move(backend)),
      prefs_(std::move(prefs)),
      ads_(MakeLocalAdService(false)),
      rng_(std::make_unique<Rng>()) {
  if (g_current != nullptr) Fatal("a second engine was created while one exists");
  if (backend_ == nullptr) Fatal("the engine needs a backend");
  if (prefs_ == nullptr) prefs_ = std::make_unique<Prefs>();
  // Published only once a backend and prefs are in place, since other code can reach both through
  // Get from here on.
  g_current = this;
  rng_->gen.seed(seed);
  // Scenes built before the first frame lay themselves out from the screen.
  ReadScreen();
}

void Engine::SetWidestScreen(float widthOverHeight) {
  // A negative shape becomes 0, which means no limit. The screen is read again at once, so the new
  // shape counts before the next frame.
  widest_ = std::max(0.0f, widthOverHeight);
  ReadScreen();
}

void Engine::ReadScreen() {
  windowW_ = backend_->ScreenWidth();
  windowH_ = backend_->ScreenHeight();
  screenW_ = ScreenWidthIn(windowW_, windowH_), screenH_ = windowH_;
}

int Engine::ScreenWidthIn(int w, int h) const {
  // Rounded down, so the screen is never wider than the shape allowed.
  if (widest_ <= 0 || h <= 0) return w;
  // For a height of 1280 and a shape of 0.5625 this gives 720, or 600 in a window only 600 wide.
  // The small addition keeps a product that rounds just under a whole number from losing a pixel,
  // and the inner max keeps the upper bound from falling below the lower.
  return std::clamp(static_cast<int>(static_cast<float>(h) * widest_ + 1e-3f), 1, std::max(1, w));
}

Engine::~Engine() {
  // Objects go while the engine is still current: their components may use it.
  world_.DestroyAll();
  // After a finished quit the last commit has already been made.
  if (!quitDone_) prefs_->Commit();
  backend_->Shutdown();
  g_current = nullptr;
}

Engine& Engine::Get() {
  if (g_current == nullptr) Fatal("no engine exists");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

// ---- the frame ------------------------------------------------------------------

void Engine::LatchInput() {
  // Presses and keys last one frame, so the state is rebuilt from nothing; multi-touch is a
  // setting and has to be carried across.
  const bool multiTouch = input_.multiTouchEnabled;
  input_ = InputState{};
  input_.multiTouchEnabled = multiTouch;
  // A quit signal leaves the way closing the window does.
  if (!backend_->PumpEvents(input_) || QuitSignalReceived() != 0) Quit();
  // Injected input is merged over the real events: a press replaces the pointer position, keys
  // follow the real ones, and the flags add up. Clearing the buffer afterwards makes it count for
  // one frame only.
  if (hasInjected_) {
    if (injected_.pointerDown) {
      input_.pointerDown = true;
      input_.pointerPosition = injected_.pointerPosition;
    }
    input_.backKeyDown = input_.backKeyDown || injected_.backKeyDown;
    input_.keysDown.insert(input_.keysDown.end(), injected_.keysDown.begin(),
                           injected_.keysDown.end());
    input_.focusLost = input_.focusLost || injected_.focusLost;
    injected_ = InputState{};
    hasInjected_ = false;
  }
}

void Engine::RunButtonClicks(const std::vector<ObjectRef>& injectedClicks) {
  if (input_.pointerDown) {
    // The topmost button is the one drawn last: the last in depth-first order.
    ObjectRef hit;
    const Vec2 p = input_.pointerPosition;
    world_.ForEach([&](GameObject& obj) {
      const auto* button = obj.GetComponent<UiButton>();
      if (button == nullptr || !button->interactable || !obj.activeInHierarchy()) return;
      const auto* rect = obj.GetComponent<UiRect>();
      if (rect == nullptr) return;
      const Vec3 c = obj.position();
      // The left and bottom edges belong to the button, the right and top ones do not: at x 100
      // and width 40 it takes 80 up to just under 120, so a press between two touching buttons
      // hits one.
      if (p.x >= c.x - rect->size.x / 2 && p.x < c.x + rect->size.x / 2 &&
          p.y >= c.y - rect->size.y / 2 && p.y < c.y + rect->size.y / 2)
        hit = ObjectRef(&obj);
    });
    // The handler runs after the walk over the world has ended, so it can change objects without
    // disturbing that walk.
    if (GameObject* obj = hit.Get()) {
      // A copy: the handler may destroy the button that holds it.
      if (auto onClick = obj->GetComponent<UiButton>()->onClick) onClick();
    }
  }
  // These clicks name their button, so no position is tested. Each reference is looked up in its
  // turn, because an earlier handler may have destroyed or hidden the object.
  for (const ObjectRef& ref : injectedClicks) {
    GameObject* obj = ref.Get();
    if (obj == nullptr || !obj->activeInHierarchy()) continue;
    if (const auto* button = obj->GetComponent<UiButton>())
      if (auto onClick = button->onClick) onClick();
  }
}

bool Engine::RunFrame() {
  if (quitDone_) return false;
  if (!backendReady_) {
    backendReady_ = true;
    backend_->Init(*this);
  }
  inFrame_ = true;
  dt_ = backend_->NextFrameTime();
  time_ += dt_;
  timerDue_ = std::numeric_limits<double>::infinity();
  ++frame_;
  ReadScreen();
  LatchInput();
  keyCursor_ = KeyCursor{};  // shown only in a frame whose game code sets it
  std::vector<ObjectRef> clicks;
  clicks.swap(injectedClicks_);

  world_.BeginFrame();
  world_.RunStartHooks();
  RunButtonClicks(clicks);
  world_.RunUpdate();
  ads_->Pump();
  gui_.BeginPass();
  world_.RunGui();
  ShowSavingNotice();
  world_.FlushDestroys(dt_);
  if (world_.scenePending()) {
    backend_->BeforeSceneLoad();
    ReadScreen();
  }
  sceneJustLoaded_ = world_.RunPendingSceneLoad();
  if (sceneJustLoaded_) objectsAhead_.clear();  // a window that never takes them up
  prefs_->Commit();
  world_.RebuildDirtyTexts();
  backend_->Draw(*this);
  inFrame_ = false;

  if (quit_) FinishQuit();
  return !quitDone_;
}

double Engine::nextTimerDue() const {
  return std::min(timerDue_, time_ + world_.nextTimedDestroy());
}

void NoteCountdown(float secondsLeft) {
  if (g_current != nullptr) g_current->NoteTimer(secondsLeft);
}

void Engine::Run() {
  while (RunFrame()) {
  }
}

void Engine::Quit() {
  quit_ = true;
  if (!inFrame_) FinishQuit();  // inside a frame, RunFrame finishes it at the end
}

void Engine::FinishQuit() {
  if (quitDone_) return;
  // Set before the hooks run, so a hook that calls Quit returns at the check above instead of
  // starting over.
  quitDone_ = true;
  world_.RunQuitHooks();
  prefs_->Commit();
  if (prefs_->unsavedChanges()) {
    const std::string problem = prefs_->savingProblem();
    LogError("progress could not be saved" + (problem.empty() ? "" : ": " + problem));
  }
}

// While progress is not being saved the player sees why, in a small line at
// the top of every screen.
void Engine::ShowSavingNotice() {
  if (!savingNoticeShown_) return;
  const std::string problem = prefs_->savingProblem();
  if (problem.empty()) return;
  GuiStyle style;
  style.fontSize = std::max(12, screenH_ / 64);
  style.normal.textColor = Color{1.0f, 0.45f, 0.3f, 1};
  style.alignment = TextAnchor::UpperCenter;
  gui_.SetSkin(nullptr);
  gui_.Label(Rect{0, 4, static_cast<float>(screenW_), style.fontSize * 1.6f},
             "Progress is not being saved: " + problem, &style);
}

// ---- input ------------------------------------------------------------------------

void Engine::InjectPress(Vec2 screenPointYUp) {
  injected_.pointerDown = true;
  injected_.pointerPosition = screenPointYUp;
  hasInjected_ = true;
}

void Engine::InjectBackKey() {
  injected_.backKeyDown = true;
  hasInjected_ = true;
}

void Engine::InjectFocusLost() {
  injected_.focusLost = true;
  hasInjected_ = true;
}

void Engine::InjectKey(Key key) {
  injected_.keysDown.push_back(key);
  hasInjected_ = true;
}

void Engine::InjectClick(GameObject& button) { injectedClicks_.push_back(ObjectRef(&button)); }

// ---- random -----------------------------------------------------------------------

int Engine::RandomRange(int n) {
  if (n <= 0) return 0;
  // Rejection sampling keeps every value equally likely and the sequence the
  // same for a seed on every standard library.
  const std::uint64_t range = static_cast<std::uint64_t>(n);
  // The largest multiple of n that fits in 32-bit draws. For n = 3 it is 4294967295, so only that
  // one value is drawn again and each remainder keeps 1431655765 draws. The sum needs 64 bits, as
  // 2^32 itself does not fit in 32.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % range);
  std::uint64_t u;
  do {
    u = rng_->gen();
  } while (u >= limit);
  return static_cast<int>(u % range);
}

void Engine::Seed(std::uint32_t seed) { rng_->gen.seed(seed); }

// ---- log ----------------------------------------------------------------------------

// A standard error that cannot be written (a pager that was quit, a full
// disk) never stops the game: its lines are dropped from then on, and one line
// says so wherever it still can, the sinks and the fallback stream.
void Engine::WriteToStderr(std::string_view prefix, const std::string& text) {
  if (!logToStderr_) return;
  std::cerr << prefix << text << '\n';
  if (std::cerr) return;
  const std::string why = std::strerror(errno);
  logToStderr_ = false;
  const std::string lost = std::string(kLogLostLine) + " (" + why + "); its lines are dropped";
  if (logFallback_) *logFallback_ << "pairpath: " << lost << std::endl;
  const LogLine line{lost, true};
  for (size_t i = 0; i < logSinks_.size(); ++i) logSinks_[i](line);
}

void Engine::Log(std::string text) {
  WriteToStderr("", text);
  const LogLine line{std::move(text), false};
  for (size_t i = 0; i < logSinks_.size(); ++i) logSinks_[i](line);
}

void Engine::LogError(std::string text) {
  WriteToStderr("error: ", text);
  const LogLine line{std::move(text), true};
  for (size_t i = 0; i < logSinks_.size(); ++i) logSinks_[i](line);
}

void Engine::AddLogSink(std::function<void(const LogLine&)> sink) {
  logSinks_.push_back(std::move(sink));
}

// ---- audio --------------------------------------------------------------------------

void Engine::PlayOneShot(const AudioClip& clip, float volume) {
  // Muted plays are recorded and counted too; only the backend call is left out.
  sounds_.push_back(SoundPlay{clip.name, volume, frame_});
  ++soundsPlayed_;
  if (sounds_.size() > kSoundHistory) sounds_.pop_front();
  if (!muted_) backend_->PlayClip(clip, volume);
}

// ---- system -------------------------------------------------------------------------

std::string Engine::DeviceLanguage() {
  return languageChoice_.empty() ? backend_->DeviceLanguage() : languageChoice_;
}

bool Engine::CopyToClipboard(const std::string& text) {
  lastCopied_ = text;
  return backend_->SetClipboardText(text);
}

LocalDate Engine::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // The C library counts years from 1900 and months from 0, so 124 and 2 mean March 2024. A failed
  // conversion gives the default date, 1 January 1970.
  if (localtime_r(&now, &tm) == nullptr) return LocalDate{};
  return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace pp
