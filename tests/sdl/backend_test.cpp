// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The window backend without a display (SDL's dummy driver): keys,
// resizing, and screenshots.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window_icon.hpp"
#include "platform/physics.hpp"
#include "platform/sdl/frame_stats.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "scenes/scenes.hpp"
#include "support/temp_dir.hpp"
#include "support/test_engine.hpp"

namespace pp::test {
namespace {

// Drives the window backend through SDL's own event queue and checks what the game would receive,
// what size it sees and how long its frames last. In the fixture, Open makes and initialises the
// backend, Key queues a key press and Pump hands back what one call of PumpEvents collected. An
// event therefore has to be pushed before the Pump that should see it. Separate tests cover the
// clock of a scene still waiting for its pictures, the frame statistics report and the window
// icon.
class BackendTest : public ::testing::Test {
 protected:
  // The backend is set to take a screenshot after the given number of frames and then close; tests
  // that are not about this pass 100, far more than they pump.
  void Open(int frames, const std::string& language = "") {
    SdlOptions o;
    o.width = 360, o.height = 640;
    o.language = language;
    o.screenshotFile = shot_.string();
    o.screenshotFrames = frames;
    backend_ = MakeSdlBackend(o);
    ASSERT_NE(backend_, nullptr);
    backend_->Init(t_.engine());
  }
  // SDL copies the event into its queue, so the local one may go. Within the fixture this name
  // hides the game's key type, which is why the tests write pp::Key in full.
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  // Starts from an empty state each time, so the result holds only what came in since the last
  // pump.
  InputState Pump() {
    InputState in;
    backend_->PumpEvents(in);
    return in;
  }
  void TearDown() override {
    // A test whose backend could not be made has nothing to shut down.
    if (backend_) backend_->Shutdown();
  }

  TestEngine t_{360, 640};
  // Declared after the engine it is initialised with, so it is destroyed before it.
  std::unique_ptr<Backend> backend_;
  TempDir dir_{"pp-shot"};
  // Built from dir_, so it must stay declared below it: members are initialised in order of
  // declaration.
  std::filesystem::path shot_ = dir_.path() + "/shot.png";
};

TEST_F(BackendTest, TheLanguageSetIsTheDeviceLanguage) {
  Open(100, "ChineseSimplified");
  EXPECT_EQ(backend_->DeviceLanguage(), "ChineseSimplified");
}

TEST_F(BackendTest, EscapeIsTheBackKey) {
  Open(100);
  Key(SDLK_ESCAPE);
  const InputState in = Pump();
  EXPECT_TRUE(in.backKeyDown);
  EXPECT_FALSE(in.pointerDown);
}

// All 14 key presses are queued before a single Pump, so this checks the order within one frame.
// Only x is dropped, which leaves 13 keys.
TEST_F(BackendTest, KeysReachTheGameInTheOrderTheyWentDown) {
  Open(100);
  // Space and the keypad's Enter are Enter; Shift+Tab goes back; keys the
  // game does not use are dropped.
  for (auto [key, mod] :
       std::initializer_list<std::pair<SDL_Keycode, Uint16>>{{SDLK_LEFT, KMOD_NONE},
                                                             {SDLK_TAB, KMOD_NONE},
                                                             {SDLK_TAB, KMOD_LSHIFT},
                                                             {SDLK_RETURN, KMOD_NONE},
                                                             {SDLK_KP_ENTER, KMOD_NONE},
                                                             {SDLK_SPACE, KMOD_NONE},
                                                             {SDLK_F1, KMOD_NONE},
                                                             {SDLK_x, KMOD_NONE},
                                                             {SDLK_h, KMOD_NONE},
                                                             {SDLK_r, KMOD_NONE},
                                                             {SDLK_p, KMOD_NONE},
                                                             {SDLK_UP, KMOD_NONE},
                                                             {SDLK_DOWN, KMOD_NONE},
                                                             {SDLK_RIGHT, KMOD_NONE}})
    Key(key, mod);
  const InputState in = Pump();
  EXPECT_FALSE(in.pointerDown);
  EXPECT_FALSE(in.backKeyDown);
  EXPECT_EQ(in.keysDown, (std::vector<pp::Key>{pp::Key::Left, pp::Key::Tab, pp::Key::BackTab,
                                               pp::Key::Enter, pp::Key::Enter, pp::Key::Enter,
                                               pp::Key::F1, pp::Key::H, pp::Key::R, pp::Key::P,
                                               pp::Key::Up, pp::Key::Down, pp::Key::Right}));
}

TEST_F(BackendTest, AfterAResizeTheSceneFitsTheWindowUntilTheNextSceneIsLaidOut) {
  Open(100);
  SDL_Window* window = nullptr;
  // The window is reached through SDL by its id. Ids start at 1 and an earlier test's window may
  // have used some, so the first few are tried until one exists.
  for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 720, 640);
  // Lets the backend take in the new size before the click below is queued.
  Pump();
  // The running scene keeps its layout, shown centred at the same scale: a
  // press in the middle of the window is the middle of the scene.
  EXPECT_EQ(backend_->ScreenWidth(), 360);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The 360 wide scene is centred in 720, which leaves (720 - 360) / 2 = 180 on each side, so x is
  // 360 - 180 = 180. The game counts y from the bottom: 640 - 160 = 480.
  e.button.x = 360, e.button.y = 160;
  SDL_PushEvent(&e);
  const InputState in = Pump();
  ASSERT_TRUE(in.pointerDown);
  EXPECT_NEAR(in.pointerPosition.x, 180, 0.5f);
  EXPECT_NEAR(in.pointerPosition.y, 480, 0.5f);
  // The next scene is laid out for the window.
  backend_->BeforeSceneLoad();
  // Only BeforeSceneLoad takes over the window's size; the resize alone left the width at 360.
  EXPECT_EQ(backend_->ScreenWidth(), 720);
  EXPECT_EQ(backend_->ScreenHeight(), 640);
}

TEST_F(BackendTest, ScreenshotIsSavedAfterItsFramesAndClosesTheWindow) {
  Open(3);
  RegisterGameContent(t_.engine());
  t_.world().LoadSceneNow("Start");
  t_.Seconds(1.0f);  // the menu
  // PumpEvents returns true as long as frames are still to be drawn. With three asked for, the
  // fourth call, after the third Draw, is the one that returns false.
  for (int i = 0; i < 3; ++i) {
    InputState in;
    EXPECT_TRUE(backend_->PumpEvents(in)) << "frame " << i;
    backend_->Draw(t_.engine());
  }
  InputState in;
  EXPECT_FALSE(backend_->PumpEvents(in));
  int w = 0, h = 0;
  // The picture is read back before TearDown, so it must be on disk by the time PumpEvents says to
  // stop, not only after Shutdown.
  ASSERT_TRUE(sdl::PngSize(shot_.string(), w, h));
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 640);
}

TEST(BackendClock, AHeldScenesClockWaitsUntilItIsShown) {
  // A window of its own (not a screenshot's fixed frame times) on SDL's
  // dummy driver.
  const char* was = std::getenv("SDL_VIDEODRIVER");
  // A copy, because the text getenv points to may change once setenv replaces the variable.
  const std::string before = was ? was : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  TestEngine t{360, 640};
  RegisterGameContent(t.engine());
  SdlOptions o;
  o.width = 360, o.height = 640;
  o.renderer = "software";
  o.mute = true;
  std::unique_ptr<Backend> backend = MakeSdlBackend(o);
  ASSERT_NE(backend, nullptr);
  backend->Init(t.engine());
  t.world().LoadSceneNow("Menu");
  // One turn of the main loop: events first, then the drawing, after which NextFrameTime tells how
  // far the clock moves.
  auto frame = [&] {
    InputState in;
    backend->PumpEvents(in);
    backend->Draw(t.engine());
  };
  // The menu waits for its pictures (the worker paints them): meanwhile its
  // frames all but stop its clock; once it shows, they last as long as they
  // take.
  frame();
  EXPECT_LE(backend->NextFrameTime(), 0.001f);
  int held = 1;
  // Counts frames, the first included, until one lasts over a millisecond. The limit of 60 ends
  // the loop even if the scene were never shown.
  for (; held < 60 && backend->NextFrameTime() <= 0.001f; ++held) frame();
  // If frames 1 to 20 are held, frame 21 is the first with a real length, and held is then 21.
  EXPECT_LE(held, 21);  // it waits 20 frames at most
  // The loop ends at the first time over 1 ms; one more frame is drawn for the stricter check of 5
  // ms.
  frame();
  EXPECT_GT(backend->NextFrameTime(), 0.005f);
  backend->Shutdown();
  // Only whether the variable was set is asked here, as an empty copy could also mean it was set
  // to nothing. Restoring it keeps later tests on the driver they started with.
  if (was)
    setenv("SDL_VIDEODRIVER", before.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace pp::test

namespace pp::sdl {
namespace {

TEST(FrameStats, ReportsTheFiguresAndTheSlowestFrames) {
  FrameStats stats;
  stats.SetRenderer("software");
  stats.FirstFrame(42);
  stats.FirstFrame(99);  // only the first counts
  // 98 frames take 1 ms, frame 37 takes 20 and frame 80 takes 9. The flag is true for even
  // numbers, which splits the hundred into 50 and 50.
  for (int i = 1; i <= 100; ++i) stats.Frame(i == 37 ? 20.0 : i == 80 ? 9.0 : 1.0, i % 2 == 0);
  stats.SetNotBuilt(30);
  stats.SetBuiltInPart(12);
  // With 98 of 100 values at 1.0 the median cannot be anything else, and the 100th percentile is
  // the longest frame.
  EXPECT_DOUBLE_EQ(stats.Percentile(50), 1.0);
  EXPECT_DOUBLE_EQ(stats.Percentile(100), 20.0);
  const std::string report = stats.Report();
  // Found at position 0, so the report begins with this line; 42.0 shows that the second
  // FirstFrame changed nothing.
  EXPECT_EQ(report.find("frame stats: renderer software, first frame 42.0 ms"), 0u) << report;
  EXPECT_NE(report.find("100 frames: 50 drawn, 50 skipped (30 not built), 12 built in part;"),
            std::string::npos)
      << report;
  // Frames are numbered from 1 and listed longest first, whether their flag was true (80) or false
  // (37).
  EXPECT_NE(report.find("slowest frames 37 (20.00 ms), 80 (9.00 ms)"), std::string::npos) << report;
}

}  // namespace
}  // namespace pp::sdl

namespace pp::test {
namespace {

TEST(WindowIcon, IsTheDesktopIconsPictureAndBadBytesAreNone) {
  SDL_Surface* icon = sdl::LoadPng(app::kWindowIconPng, app::kWindowIconPngSize);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->w, 64);
  EXPECT_EQ(icon->h, 64);
  auto pixel = [&](int x, int y) {
    Uint8 r, g, b, a;
    // The pitch is the length of a row in bytes and may exceed the width times four, so the row is
    // found in bytes before it is read as 32-bit pixels.
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) +
                                                y * icon->pitch)[x],
                icon->format, &r, &g, &b, &a);
    return std::array<int, 4>{r, g, b, a};
  };
  // The rounded green square with transparent corners, as in data/pairpath.svg.
  EXPECT_EQ(pixel(0, 0)[3], 0);
  // Near the top edge, in the middle: inside the square but away from its rounded corners.
  const auto green = pixel(32, 6);
  EXPECT_EQ(green[3], 255);
  EXPECT_GT(green[1], green[0] + 40);
  SDL_FreeSurface(icon);
  // Bytes that are no PNG, and no bytes at all, must both give a null surface.
  const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(sdl::LoadPng(junk, sizeof junk), nullptr);
  EXPECT_EQ(sdl::LoadPng(nullptr, 0), nullptr);
}

}  // namespace
}  // namespace pp::test
