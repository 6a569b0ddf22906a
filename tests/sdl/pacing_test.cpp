// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The window's frames at rest: a stage left alone is woken for what moves on
// it (the windmill's fan, half a degree at a time) and little else, and
// whatever nobody foresaw brings the frames back to the display's pace.
#include "platform/sdl/pacing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "menu/menu_script.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "sdl/offscreen.hpp"
#include "support/test_engine.hpp"

namespace pp::test {
namespace {

constexpr double kRefresh = 1000.0 / 60.0;
constexpr double kNothingDue = std::numeric_limits<double>::infinity();

TEST(Pacing, WaitsGrowAtRestAndEndWhenAChangeIsDue) {
  struct Case {
    const char* what;
    int quietBefore;  // quiet frames just before
    bool quiet;
    double dueInMs;
    double wait;
  };
  const Case cases[] = {
      {"a change: the display's pace", 10, false, kNothingDue, kRefresh},
      {"the first quiet frame", 0, true, kNothingDue, kRefresh},
      {"a refresh more per quiet frame", 2, true, kNothingDue, 3 * kRefresh},
      {"at rest: ten a second", 50, true, kNothingDue, sdl::Pacing::kRestMs},
      {"due after the longest wait", 50, true, 150, sdl::Pacing::kRestMs},
      {"till a change is due", 50, true, 30, 30},
      {"due sooner than a refresh", 50, true, 3, kRefresh},
      {"due but not quiet", 50, false, 30, kRefresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdl::Pacing pacing(kRefresh);
    for (int i = 0; i < c.quietBefore; ++i) pacing.Next(true, kNothingDue);
    EXPECT_NEAR(pacing.Next(c.quiet, c.dueInMs), c.wait, 1e-9);
  }
}

// A paused stage, frame after frame as the window paces them: each frame
// lasts the wait the one before asked for.
struct Wakes {
  int wakes = 0, drawn = 0;
};
Wakes PausedStage(TestEngine& t, Offscreen& off, double seconds) {
  sdl::Pacing pacing(kRefresh);
  double wait = kRefresh;
  Wakes run;
  const double end = t.engine().time() + seconds;
  while (t.engine().time() < end) {
    t.Frames(1, static_cast<float>(wait / 1000));
    sdl::Renderer& r = off.renderer();
    const bool changed = r.Build(t.engine(), off.width(), off.height(), {});
    if (changed) r.Render(), ++run.drawn;
    ++run.wakes;
    const double due =
        (std::min(r.nextChangeDue(), t.engine().nextTimerDue()) - t.engine().time()) * 1000 + 1;
    wait = pacing.Next(!changed || r.changedAsForeseen(), due);
  }
  return run;
}

TEST(Pacing, APausedStageWakesForItsFansStepsAlone) {
  TestEngine t(360, 640);
  Offscreen off(360, 640);
  RegisterGameContent(t.engine());
  MenuScript::SelStyle = 1;
  MenuScript::SelLevel = 0;
  MenuScript::SelStep = 1;
  t.world().LoadSceneNow("MainGame");
  // Past the deal and the first guards, then paused.
  t.Seconds(10);
  t.engine().InjectKey(Key::P);
  t.Seconds(2);
  PlayScript* play = t.world().Find(play::kController)->GetComponent<PlayScript>();
  ASSERT_TRUE(play->PauseFlag);
  for (int f = 0; f < 60; ++f) off.Draw(t.engine());
  // The fan turns 5 degrees a second and is drawn in half-degree steps:
  // ten a second, each drawn when due; before these waits a stage at rest
  // was woken three or four times per step.
  const Wakes run = PausedStage(t, off, 20);
  EXPECT_GE(run.drawn, 195);
  EXPECT_LE(run.drawn, 205);
  EXPECT_LE(run.wakes, run.drawn + 20);
  // And each step paints the fan over the pixels kept under it.
  EXPECT_GE(off.renderer().areasFromKept(), 190u);
  EXPECT_EQ(off.DiffersFromFullRedraw(), 0);
}

}  // namespace
}  // namespace pp::test
