// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The frame loop: the order of its stages, time and screen, and quitting.
#include <gtest/gtest.h>

#include <limits>

#include "platform/countdown.hpp"
#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::test::AddProbe;
using pp::test::Journal;
using pp::test::Probe;
using pp::test::RecordingBackend;
using pp::test::TestEngine;
using Lines = std::vector<std::string>;

// Fixes the behaviour of the frame loop from outside: a shared Journal collects lines from the
// backend, behaviours, a destructor and a scene builder, and their sequence is the result.
// Destroying, loading or quitting from inside Update is put off to a later stage of the same
// frame, and the tests show where each lands. The rest cover time and screen values from the
// backend, the narrower screen inside a wide window, who hears a quit and when preferences are
// committed, and the engine's lifetime and log.
struct Farewell : pp::Component {
  Journal* journal = nullptr;
  ~Farewell() override { journal->Add("destroyed"); }
};

// Writes a line when the mesh of the text beside it is rebuilt. journal is used unchecked, so it
// must be set before the first rebuild.
struct Rebuilt : pp::Behaviour, pp::MeshModifier {
  Journal* journal = nullptr;
  void ModifyMesh(pp::UiMesh&) override { journal->Add("rebuild"); }
};

TEST(FrameOrderTest, StagesRunInTheirFixedOrder) {
  // Declared before the engine so that it outlives it: the backend and the objects hold pointers
  // to it.
  Journal j;
  pp::test::ScratchDir dir;
  auto backend = std::make_unique<RecordingBackend>(&j);
  RecordingBackend* b = backend.get();
  // Preferences backed by a file, so that there is a commit to observe.
  TestEngine t(std::move(backend), 12345, pp::Prefs::OpenFile(dir.path()));
  ASSERT_TRUE(t.engine().prefs().persistent());
  pp::World& w = t.world();
  // Asks at drawing time whether the write made in Update is still pending, which places the
  // commit before the draw.
  b->onDraw = [&](pp::Engine& e) { j.Add(e.prefs().pendingWrites() ? "dirty" : "committed"); };
  w.RegisterScene("Next", [&](pp::World&) { j.Add("build"); });

  GameObject& keep = w.CreateObject("Keep");
  // Keeps the probe and, as its children, the button and label through the load of Next; otherwise
  // they would go with the old scene and the rebuild would not be seen.
  w.DontDestroyOnLoad(&keep);
  GameObject& button = w.CreateObject("Button", &keep);
  button.AddComponent<pp::UiRect>().size = {10, 10};
  button.AddComponent<pp::UiButton>().onClick = [&] { j.Add("click"); };
  GameObject& label = w.CreateObject("Label", &keep);
  pp::UiText& text = label.AddComponent<pp::UiText>();
  label.AddComponent<Rebuilt>().journal = &j;
  w.CreateObject("Victim").AddComponent<Farewell>().journal = &j;
  Probe& p = AddProbe(keep, j, "P");
  // Uses up Start and the label's first mesh build, so the measured frame contains neither.
  t.Frames(1);
  EXPECT_FALSE(text.meshDirty());

  p.onUpdate = [&](Probe& self) {
    t.engine().ads().RunOnMainLoop([&] { j.Add("ads"); });
    // This and the load wait until after OnGUI; the victim is gone before the new scene is built.
    w.Destroy(w.Find("Victim"));
    w.LoadScene("Next");
    t.engine().prefs().SetInt("RdStep", 2);
    // Makes the mesh dirty again; the rebuild follows the building of the scene and comes before
    // the draw.
    text.SetText("12:00");
    self.onUpdate = nullptr;
  };
  // Queued before the frame, the press reaches the button as a click ahead of P's Update.
  t.engine().InjectPress({0, 0});
  j.lines.clear();
  t.Frames(1);
  EXPECT_EQ(j.lines, (Lines{"backend:Pump", "click", "P:Update", "ads", "P:OnGUI", "destroyed",
                            "build", "rebuild", "backend:Draw", "committed"}));
}

TEST(FrameOrderTest, TimeFrameCountAndScreenComeFromTheBackend) {
  TestEngine t(720, 1280);
  EXPECT_EQ(t.engine().screenWidth(), 720);  // known before the first frame
  t.Frames(3, 0.25f);
  t.backend().SetScreen(1080, 1920);
  t.Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(t.engine().deltaTime(), 0.5f);
  // Three frames of 0.25 s and one of 0.5 s.
  EXPECT_DOUBLE_EQ(t.engine().time(), 1.25);
  EXPECT_EQ(t.engine().frameCount(), 4u);
  EXPECT_EQ(pp::ScreenWidth(), 1080);
  EXPECT_EQ(pp::ScreenHeight(), 1920);
  t.Seconds(0.75f);
  // Seconds steps at 60 frames a second, so 0.75 s is 45 frames.
  EXPECT_EQ(t.engine().frameCount(), 4u + 45u);
}

TEST(FrameOrderTest, TheFrameTellsWhenItsFirstTimerRunsOut) {
  // Countdowns and timed destroys: a window at rest wakes when the first is
  // due, and for nothing once none is left.
  Journal j;
  TestEngine t;
  GameObject& obj = t.world().CreateObject("Timer");
  float wait = 0.25f;
  AddProbe(obj, j, "P").onUpdate = [&](Probe&) {
    if (wait > 0) pp::CountDown(wait, pp::DeltaTime());
  };
  t.world().Destroy(&t.world().CreateObject("Spark"), 0.1f);
  t.Frames(1, 0.05f);
  EXPECT_NEAR(t.engine().nextTimerDue(), t.engine().time() + 0.05, 1e-4);  // the spark
  t.Frames(2, 0.05f);
  EXPECT_NEAR(t.engine().nextTimerDue(), t.engine().time() + 0.1, 1e-4);  // the countdown
  t.Frames(2, 0.05f);
  EXPECT_EQ(wait, 0);
  EXPECT_EQ(t.engine().nextTimerDue(), std::numeric_limits<double>::infinity());
}

TEST(FrameOrderTest, AWindowWiderThanTheWidestScreenShowsAScreenAsTallAsIt) {
  TestEngine t(1280, 800);
  // The limit is width over height: a window 800 high gets a screen of 800 times 0.75, which is
  // 600.
  t.engine().SetWidestScreen(0.75f);
  EXPECT_EQ(t.engine().screenWidth(), 600);  // at once, for the scenes built next
  struct Case {
    int w, h, screenW;
  };
  // The first two windows are trimmed, to 1080 times 0.75 and 1000 times 0.75. 768x1024 and
  // 801x1068 lie exactly on the limit and must not lose a pixel to rounding; 720x1280 is narrower
  // and keeps its width.
  for (const Case c : {Case{1920, 1080, 810}, Case{1000, 1000, 750}, Case{768, 1024, 768},
                       Case{720, 1280, 720}, Case{801, 1068, 801}}) {
    t.backend().SetScreen(c.w, c.h);
    t.Frames(1);
    EXPECT_EQ(pp::ScreenWidth(), c.screenW) << c.w << "x" << c.h;
    EXPECT_EQ(pp::ScreenHeight(), c.h);
    // The trimming affects the screen width alone; the window still reports its full size.
    EXPECT_EQ(pp::WindowWidth(), c.w);
    EXPECT_EQ(pp::WindowHeight(), c.h);
  }
}

TEST(FrameOrderTest, QuitInsideAHookFinishesTheFrameThenStops) {
  pp::test::ScratchDir dir;
  TestEngine t(std::make_unique<pp::HeadlessBackend>(), 12345, pp::Prefs::OpenFile(dir.path()));
  Journal j;
  Probe& p = AddProbe(t.world().CreateObject("O"), j, "O");
  AddProbe(t.world().CreateObject("Inactive"), j, "I").gameObject().SetActive(false);
  GameObject& resting = t.world().CreateObject("Resting");
  AddProbe(resting, j, "R");
  t.Frames(1);  // O and R start; I waits for its object
  resting.SetActive(false);
  p.onUpdate = [&](Probe&) {
    t.engine().prefs().SetInt("RdStep", 1);
    t.engine().Quit();
    // Inside the hook the quit is still just a request, and OnGUI follows before it is carried
    // out.
    EXPECT_FALSE(t.engine().quitDone());
  };
  j.lines.clear();
  // The result is already false for the frame in which the quit was asked for, so a loop on
  // RunFrame ends there.
  EXPECT_FALSE(t.engine().RunFrame());
  EXPECT_TRUE(t.engine().quitDone());
  EXPECT_FALSE(t.engine().prefs().pendingWrites());
  t.engine().Quit();  // once is enough
  // A frame asked for after the quit runs no hooks, so the journal below gains nothing from it.
  EXPECT_FALSE(t.engine().RunFrame());
  // Every behaviour that has started hears the quit, active or not; one that
  // never started has set nothing up and is not asked.
  EXPECT_EQ(j.lines, (Lines{"O:Update", "O:OnGUI", "O:Quit", "R:Quit"}));
}

// The scene loaded at the end of the quit's frame (or just before a quit between two
// frames) has not started: it is built but its behaviours are not asked to store anything.
TEST(FrameOrderTest, ASceneLoadedByTheFrameOfTheQuitHearsNoQuit) {
  for (bool quitInFrame : {true, false}) {
    TestEngine t;
    Journal j;
    t.world().RegisterScene("Next", [&](pp::World& w) { AddProbe(w.CreateObject("N"), j, "N"); });
    Probe& p = AddProbe(t.world().CreateObject("O"), j, "O");
    t.Frames(1);
    p.onUpdate = [&](Probe&) {
      t.world().LoadScene("Next");
      if (quitInFrame) t.engine().Quit();
    };
    j.lines.clear();
    // The load happens in this frame either way; the flag decides whether the quit follows inside
    // it or is asked for afterwards.
    t.Frames(1);
    if (!quitInFrame) t.engine().Quit();
    EXPECT_TRUE(t.engine().quitDone());
    // O hears no quit either: the load removed it before the quit was carried out. N has had its
    // Awake but not its Start.
    EXPECT_EQ(j.lines, (Lines{"O:Update", "O:OnGUI", "N:Awake"}));
  }
}

TEST(FrameOrderTest, QuitOutsideAFrameHappensAtOnceAndCommitsAfterTheQuitHooks) {
  pp::test::ScratchDir dir;
  TestEngine t(std::make_unique<pp::HeadlessBackend>(), 12345, pp::Prefs::OpenFile(dir.path()));
  Journal j;
  AddProbe(t.world().CreateObject("O"), j, "O").onQuit = [&](Probe&) {
    // Written by the quit hook itself, so it can be saved only if the commit comes after the
    // hooks.
    t.engine().prefs().SetString("RdName", "x");
    t.engine().Quit();  // from inside a quit hook: nothing more happens
  };
  t.Frames(1);
  j.lines.clear();
  // There is no running frame to finish, so everything is done when this returns. The nested call
  // in the hook does not run the hooks again, hence a single O:Quit.
  t.engine().Quit();
  EXPECT_TRUE(t.engine().quitDone());
  EXPECT_FALSE(t.engine().prefs().pendingWrites());
  EXPECT_EQ(j.lines, (Lines{"O:Quit"}));
  EXPECT_FALSE(t.engine().RunFrame());
}

TEST(FrameOrderTest, OneEngineIsCurrentWhileItLives) {
  EXPECT_FALSE(pp::Engine::Exists());
  {
    // The engine is current from construction to destruction; the block ends its life so that the
    // last check finds none.
    TestEngine t;
    EXPECT_TRUE(pp::Engine::Exists());
    EXPECT_EQ(&pp::Engine::Get(), &t.engine());
    EXPECT_EQ(&pp::TheWorld(), &t.world());
  }
  EXPECT_FALSE(pp::Engine::Exists());
}

TEST(FrameOrderTest, LogLinesReachTheSinksAndSystemFactsTheBackend) {
  TestEngine t(720, 1280, "ChineseSimplified");
  pp::Log("MaxDefTime 180");
  pp::LogError("Missing Text component");
  ASSERT_EQ(t.log().size(), 2u);
  EXPECT_FALSE(t.log()[0].error);
  EXPECT_TRUE(t.log()[1].error);
  EXPECT_TRUE(t.Logged("Missing Text component"));
  // Switched on after the first two lines, so the captured text holds just the two below. Errors
  // get a prefix there.
  t.engine().SetLogToStderr(true);
  testing::internal::CaptureStderr();
  pp::Log("Lang = English");
  pp::LogError("bad save");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Lang = English\nerror: bad save\n");
  EXPECT_EQ(t.engine().DeviceLanguage(), "ChineseSimplified");
  const pp::LocalDate today = t.engine().Today();
  // The date depends on the day of the run, so the checks are limited to its bounds.
  EXPECT_GE(today.year, 2024);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
}

}  // namespace
