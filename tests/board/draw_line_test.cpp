// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The link line's phases, frame by frame.
#include <gtest/gtest.h>

#include "board/board_world.hpp"

namespace {

using board_test::BoardWorld;

// Every point the tests send has y and z at 0, so a strip end at this position can only be a
// parked one, not a drawn one.
const pp::Vec3 kParked{8, 8, 8};

// Both pointers are dereferenced, so the world must hold an object DrawLine0 to DrawLine3 with a
// LineRenderer for the k asked for.
pp::LineRenderer& Strip(BoardWorld& w, int k) {
  return *w.world().Find("DrawLine" + std::to_string(k))->GetComponent<pp::LineRenderer>();
}

// Sends four path points through the messages SetLine0 to SetLine3. The x value tells them apart:
// base 11 gives 11, 12, 13 and 14.
void SetPoints(BoardWorld& w, float base) {
  for (int k = 0; k < 4; ++k)
    pp::SendMessage(&w.scripts(), "SetLine" + std::to_string(k), pp::Vec3(base + k, 0, 0));
}

// The timers and widths expected after one frame: t0 and t1 are DrawLineTime0 and DrawLineTime1,
// and stripWidth is read from the renderers themselves.
struct Step {
  float t0, t1, width;
  float stripWidth;
  bool drawn;  // this frame set the points
};

// A line of 0.5 s per phase at 1/8 s frames.
const Step kSteps[] = {
    {0.375f, 0, 0.04f, 0.04f, true}, {0.25f, 0, 0.08f, 0.08f, true},
    {0.125f, 0, 0.08f, 0.08f, true}, {0, 0.5f, 0.08f, 0.08f, false},  // showing ends: no draw
    {0, 0.375f, 0.04f, 0.04f, true}, {0, 0.25f, 0, 0, true},
    {0, 0.125f, 0, 0, true},
};

TEST(DrawLine, ShowsHoldsThinsAndParksTheLine) {
  BoardWorld w;
  DrawLineProc& line = w.line();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Strip(w, k).positionCount, 2);
  SetPoints(w, 1);
  pp::SendMessage(&w.scripts(), "StartLine", 0.5f);
  EXPECT_FLOAT_EQ(line.LineTime, 0.5f);
  EXPECT_FLOAT_EQ(line.DefLineWidth, 0.08f);
  EXPECT_FLOAT_EQ(line.LineWidth, 0);
  EXPECT_FLOAT_EQ(line.DrawLineTime0, 0.5f);
  // The fourth point, 1 + 3, is stored by the message itself, before a frame has run.
  EXPECT_EQ(line.v3, pp::Vec3(4, 0, 0));

  float base = 1;
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i + 1);
    const Step& s = kSteps[i];
    SetPoints(w, base + 10);  // points given now show only if this frame draws
    w.Frames(1, 0.125f);
    // base follows the points on screen, not the last ones sent. It is 31 after frame 3, stays 31
    // in frame 4, which sends 41 without drawing, and becomes 41 in frame 5.
    if (s.drawn) base += 10;
    EXPECT_FLOAT_EQ(line.DrawLineTime0, s.t0);
    EXPECT_FLOAT_EQ(line.DrawLineTime1, s.t1);
    EXPECT_FLOAT_EQ(line.LineWidth, s.width);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(Strip(w, k).startWidth, s.stripWidth) << k;
      EXPECT_FLOAT_EQ(Strip(w, k).endWidth, s.stripWidth) << k;
    }
    for (int k = 0; k < 3; ++k) {
      // Strip k joins point k to point k + 1, so four points fill three strips.
      EXPECT_EQ(Strip(w, k).positions[0], pp::Vec3(base + k, 0, 0)) << k;
      EXPECT_EQ(Strip(w, k).positions[1], pp::Vec3(base + k + 1, 0, 0)) << k;
    }
    EXPECT_EQ(Strip(w, 3).positions[0], kParked);  // no path point is set on strip 3
  }
  w.Frames(1, 0.125f);  // the fading time runs out
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(Strip(w, k).startWidth, 0);
    EXPECT_FLOAT_EQ(Strip(w, k).endWidth, 0);
    EXPECT_EQ(Strip(w, k).positions[0], kParked);
    EXPECT_EQ(Strip(w, k).positions[1], kParked);
  }
  w.Frames(3, 0.125f);  // idle: nothing changes
  EXPECT_EQ(Strip(w, 0).positions[0], kParked);
}

TEST(DrawLine, NewLineWhileFadingGrowsAgainWithTheNewPoints) {
  BoardWorld w;
  DrawLineProc& line = w.line();
  SetPoints(w, 1);
  pp::SendMessage(&w.scripts(), "StartLine", 0.5f);
  w.Frames(5, 0.125f);  // first fading frame
  ASSERT_FLOAT_EQ(line.DrawLineTime1, 0.375f);
  SetPoints(w, 50);
  pp::SendMessage(&w.scripts(), "StartLine", 0.25f);
  // The restart leaves the old fading timer alone. It stands still at 0.375 while the new showing
  // phase runs.
  EXPECT_FLOAT_EQ(line.DrawLineTime1, 0.375f);  // left as it was
  w.Frames(1, 0.125f);
  // The width restarts from 0: growing on from the fading frame's 0.04 would give more than the
  // 0.04 expected here.
  EXPECT_FLOAT_EQ(line.LineWidth, 0.04f);
  EXPECT_EQ(Strip(w, 1).positions[0], pp::Vec3(51, 0, 0));
  EXPECT_FLOAT_EQ(line.DrawLineTime1, 0.375f);
  w.Frames(1, 0.125f);  // the new showing phase ends: its own fading time
  EXPECT_FLOAT_EQ(line.DrawLineTime1, 0.25f);
}

TEST(DrawLine, MissingLineObjectIsLoggedAndSkipped) {
  // A plain engine without a BoardWorld has no DrawLine objects for the component to find.
  pp::test::TestEngine te;
  pp::GameObject& scripts = te.world().CreateObject("Scripts");
  DrawLineProc& line = scripts.AddComponent<DrawLineProc>();
  te.Frames(1);
  EXPECT_TRUE(te.Logged("DrawLineProc: no line strip on DrawLine0"));
  pp::SendMessage(&scripts, "StartLine", 0.5f);
  // 12 frames of 1/8 s are 1.5 s, longer than both 0.5 s phases together, so the timers must run
  // out even with no strip to draw on.
  te.Frames(12, 0.125f);
  EXPECT_FLOAT_EQ(line.DrawLineTime1, 0);
}

}  // namespace
