// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The engine: one per process (tests make a fresh one each). It owns the world,
// resources, time, screen, input, GUI, audio, prefs, random source, log, system
// facilities and the advertising service, and runs the frame loop:
//   latch input -> start hooks -> UI button clicks -> frame steps -> GUI pass
//   -> deferred and timed destroys -> pending scene load -> prefs commit -> draw.
// Game code reaches it through pp::Engine::Get() or the short facades below.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads.hpp"
#include "platform/behaviour.hpp"
#include "platform/components.hpp"
#include "platform/gui.hpp"
#include "platform/painters.hpp"
#include "platform/physics.hpp"
#include "platform/prefs.hpp"
#include "platform/resources.hpp"
#include "platform/translation.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace pp {

// Keys besides the back key that the game may read. Enter also stands for
// the keypad's Enter and for Space; BackTab is Tab with Shift held.
// Undo is Ctrl+Z (Cmd+Z), Redo Ctrl+Shift+Z or Ctrl+Y, Restart F2 (the new
// game key of desktop card games).
// Digit0 .. Digit9 follow each other (the keypad's digits too); Backspace
// takes a typed digit back.
enum class Key {
  Left,
  Right,
  Up,
  Down,
  Tab,
  BackTab,
  Enter,
  F1,
  H,
  R,
  P,
  Undo,
  Redo,
  Restart,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Backspace
};

// Input latched for one frame.
struct InputState {
  bool pointerDown = false;    // a press of the primary pointer began
  Vec2 pointerPosition{0, 0};  // pixels, y upward from the bottom left
  bool backKeyDown = false;    // Escape went down
  std::vector<Key> keysDown;   // other keys that went down, in order
  bool multiTouchEnabled = true;
  bool focusLost = false;  // the window lost focus or was minimised
};

// Where the game's keyboard cursor is, for a window to draw (one frame drawn
// around a board cell or card in the scene, or around a UI element).
struct KeyCursor {
  enum class Kind { None, World, Screen };
  Kind kind = Kind::None;
  Vec3 centre{0, 0, 0};  // World: the middle of what is framed, in world units
  Vec2 size{0, 0};       //        its extent along x and along z
  Rect rect;             // Screen: GUI pixels, origin at the top left
};

struct LogLine {
  std::string text;
  bool error = false;
};

// How the error line that says the standard error can no longer be written
// begins (the reason and the rest follow).
inline constexpr std::string_view kLogLostLine = "the log cannot be written to the standard error";

struct SoundPlay {
  std::string clip;
  float volume = 1;
  std::uint64_t frame = 0;
};

// What a backend provides. The headless backend (tests, scripted mode) and the
// sdl backend (the window) both implement it.
class Backend {
 public:
  virtual ~Backend() = default;
  // Called once before the first frame, after the engine exists.
  virtual void Init(class Engine&) {}
  // Gathers this frame's events into `input` (cleared by the engine first).
  // Returns false when the user closed the window (the engine then quits).
  virtual bool PumpEvents(InputState& input) = 0;
  // The frame time of the coming frame, in seconds.
  virtual float NextFrameTime() = 0;
  // Draws the world and the GUI commands of this frame.
  virtual void Draw(class Engine&) {}
  // Plays a clip once at the given volume (0..1).
  virtual void PlayClip(const AudioClip& clip, float volume) = 0;
  // Device language as the platform spells it ("English", "ChineseSimplified").
  virtual std::string DeviceLanguage() = 0;
  // Puts a line of text on the system's clipboard; false where there is none
  // or it refused.
  virtual bool SetClipboardText(const std::string& /*text*/) { return false; }
  // Size in pixels of the window the running scene was built for (the
  // engine lays the game's screen out inside it).
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // A scene is about to be built: a window that was resized lays it out for
  // its new size (the running scene keeps the size it was built for).
  virtual void BeforeSceneLoad() {}
  // Called at shutdown (at least once; a second call does nothing).
  virtual void Shutdown() {}
  // False when something the command line asked of the backend could not be
  // done (a screenshot that could not be written).
  virtual bool Succeeded() const { return true; }
};

struct LocalDate {
  int year = 1970, month = 1, day = 1;
};

class Engine {
 public:
  Engine(std::unique_ptr<Backend> backend, std::unique_ptr<Prefs> prefs, std::uint32_t seed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();  // asserts that an engine exists
  static bool Exists();

  // Runs one frame (the order in the header comment). Returns false once the
  // application has quit.
  bool RunFrame();
  // Runs frames until quit.
  void Run();
  // Quits: quit hooks, last prefs commit; RunFrame returns false afterwards.
  void Quit();
  // Quits at once, also in the middle of a frame: for a display that went
  // away, after which no frame ends. The quit hooks need no window.
  void QuitNow() {
    quit_ = true;
    FinishQuit();
  }
  bool quitRequested() const { return quit_; }
  bool quitDone() const { return quitDone_; }

  World& world() { return world_; }
  Resources& resources() { return resources_; }
  // The game's painters and sound recipes, by resource name.
  Painters& painters() { return painters_; }
  Prefs& prefs() { return *prefs_; }
  // While progress is not being saved, a line at the top of every screen
  // says why; off where the host tells the player itself (the browser's page
  // shows a notice above the game).
  void SetSavingNoticeShown(bool shown) { savingNoticeShown_ = shown; }
  Gui& gui() { return gui_; }
  Backend& backend() { return *backend_; }
  AdService& ads() { return *ads_; }
  // The game's compiled message catalogs and the one chosen for its language.
  Translations& translations() { return translations_; }
  void SetAdService(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }

  // Asks the window to paint the pictures of scene `name` ahead of its load,
  // while the present scene shows (the start-up screen, the menu's). A
  // window may take the request up when it has time, or ignore it.
  void PaintSceneAhead(std::string_view name) { scenesAhead_.emplace_back(name); }
  std::vector<std::string> TakeScenesAhead() { return std::exchange(scenesAhead_, {}); }
  // Asks the window to paint the pictures of `obj`'s UI and of everything
  // under it, shown or not, ahead of showing it (a dialog that opens in a
  // moment, whose pictures would otherwise be painted while it opens).
  // Requests of a scene go when it does.
  void PaintObjectAhead(const GameObject& obj) { objectsAhead_.emplace_back(&obj); }
  std::vector<ObjectRef> TakeObjectsAhead() { return std::exchange(objectsAhead_, {}); }

  // ---- time and screen -------------------------------------------------
  float deltaTime() const { return dt_; }
  double time() const { return time_; }  // since launch, sum of frame times
  std::uint64_t frameCount() const { return frame_; }
  // A countdown of the game with `seconds` left this frame (see CountDown).
  void NoteTimer(float seconds) { timerDue_ = std::min(timerDue_, time_ + seconds); }
  // When the first countdown noted this frame, or the first timed destroy,
  // runs out (infinity when none runs): a window that waits at rest wakes
  // for the first frame after it, so what the game starts then is on time.
  double nextTimerDue() const;
  // True in the frame whose end loaded a scene: its objects have not run
  // their start hooks yet, so a window keeps the last picture for a frame.
  bool sceneJustLoaded() const { return sceneJustLoaded_; }
  // The screen the game lays its scenes out for, in pixels: the window, or
  // where the game allows no wider a shape, the largest area of that shape
  // as tall as the window, centred in it.
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  // The whole window the screen is centred in (scenes may paint their
  // backgrounds out to its edges).
  int windowWidth() const { return windowW_; }
  int windowHeight() const { return windowH_; }
  // The widest screen the game lays out for, width over height; 0 (the
  // default) takes the whole window whatever its shape.
  void SetWidestScreen(float widthOverHeight);
  // The width of the screen a scene laid out now would get in a window of
  // w x h pixels.
  int ScreenWidthIn(int w, int h) const;

  // ---- input --------------------------------------------------------------
  const InputState& input() const { return input_; }
  void SetMultiTouch(bool enabled) { input_.multiTouchEnabled = enabled; }
  // Injected input for the next frame (headless and scripted mode).
  void InjectPress(Vec2 screenPointYUp);
  void InjectBackKey();
  void InjectFocusLost();
  void InjectClick(GameObject& button);
  void InjectKey(Key key);
  // The keyboard cursor the game shows now (it sets it every frame it shows one).
  const KeyCursor& keyCursor() const { return keyCursor_; }
  void SetKeyCursor(const KeyCursor& cursor) { keyCursor_ = cursor; }

  // ---- random -----------------------------------------------------------
  // Uniform integer in [0, n); n <= 0 gives 0.
  int RandomRange(int n);
  void Seed(std::uint32_t seed);

  // ---- log ------------------------------------------------------------------
  void Log(std::string text);
  void LogError(std::string text);
  // Test sinks see every line; stderr can be silenced.
  void AddLogSink(std::function<void(const LogLine&)> sink);
  void SetLogToStderr(bool on) { logToStderr_ = on; }
  // Where the one line saying that stderr can no longer be written goes (a
  // closed pipe, a full disk); null: only to the sinks. From then on the log
  // reaches the sinks alone.
  void SetLogFallback(std::ostream* out) { logFallback_ = out; }

  // ---- audio ----------------------------------------------------------------
  void PlayOneShot(const AudioClip& clip, float volume);
  void SetMuted(bool muted) { muted_ = muted; }
  // The latest one-shot plays (the headless record; sdl plays them too): at
  // most kSoundHistory of them, oldest first, so a long session does not keep
  // every sound it ever made.
  static constexpr size_t kSoundHistory = 512;
  const std::deque<SoundPlay>& sounds() const { return sounds_; }
  // Every one-shot play since the engine started, also those forgotten.
  std::uint64_t soundsPlayed() const { return soundsPlayed_; }

  // ---- system ---------------------------------------------------------------
  // The language the game speaks, as the platform names it: the one the
  // player chose in the game (SetLanguageChoice), else the device's.
  std::string DeviceLanguage();
  // "" gives the choice back to the device.
  void SetLanguageChoice(std::string platformName) { languageChoice_ = std::move(platformName); }
  // Whether a window draws particle effects (a player who asked for less
  // motion goes without); the effects' objects and timings are the same.
  void SetParticlesDrawn(bool drawn) { particlesDrawn_ = drawn; }
  bool particlesDrawn() const { return particlesDrawn_; }
  LocalDate Today() const;
  // Copies text to the clipboard (the backend's); false when it could not.
  // The last text copied is kept for the scripted mode and tests.
  bool CopyToClipboard(const std::string& text);
  const std::string& lastCopied() const { return lastCopied_; }

 private:
  void FinishQuit();
  void WriteToStderr(std::string_view prefix, const std::string& text);
  void ShowSavingNotice();
  void LatchInput();
  void RunButtonClicks(const std::vector<ObjectRef>& injectedClicks);
  void ReadScreen();  // the backend's window and the screen inside it

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<AdService> ads_;
  World world_;
  Resources resources_;
  Painters painters_;
  Gui gui_;
  Translations translations_;
  InputState input_;
  InputState injected_;
  std::vector<ObjectRef> injectedClicks_;
  std::vector<std::string> scenesAhead_;
  std::vector<ObjectRef> objectsAhead_;
  std::string lastCopied_;
  KeyCursor keyCursor_;
  bool hasInjected_ = false;
  float dt_ = 0;
  double time_ = 0;
  double timerDue_ = std::numeric_limits<double>::infinity();  // see nextTimerDue
  std::uint64_t frame_ = 0;
  int screenW_ = 720, screenH_ = 1280;
  int windowW_ = 720, windowH_ = 1280;
  float widest_ = 0;
  bool quit_ = false;
  bool quitDone_ = false;
  bool sceneJustLoaded_ = false;
  bool inFrame_ = false;       // Quit() inside a frame waits for the frame's end
  bool backendReady_ = false;  // Backend::Init has run
  bool logToStderr_ = true;
  std::ostream* logFallback_ = nullptr;
  bool muted_ = false;
  bool particlesDrawn_ = true;
  std::string languageChoice_;
  bool savingNoticeShown_ = true;
  std::vector<std::function<void(const LogLine&)>> logSinks_;
  std::deque<SoundPlay> sounds_;
  std::uint64_t soundsPlayed_ = 0;
  struct Rng;
  std::unique_ptr<Rng> rng_;
};

// Short facades for game code.
inline Engine& E() { return Engine::Get(); }
inline float DeltaTime() { return Engine::Get().deltaTime(); }
inline int ScreenWidth() { return Engine::Get().screenWidth(); }
inline int ScreenHeight() { return Engine::Get().screenHeight(); }
inline int WindowWidth() { return Engine::Get().windowWidth(); }
inline int WindowHeight() { return Engine::Get().windowHeight(); }
inline void Log(std::string text) { Engine::Get().Log(std::move(text)); }
inline void LogError(std::string text) { Engine::Get().LogError(std::move(text)); }
inline int RandomRange(int n) { return Engine::Get().RandomRange(n); }
inline World& TheWorld() { return Engine::Get().world(); }
// A text the game draws, in the chosen language (the English text is the id).
inline std::string Tr(std::string_view english) {
  return Engine::Get().translations().Translate(english);
}

}  // namespace pp
