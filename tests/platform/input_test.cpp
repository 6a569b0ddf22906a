// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Input latched per frame, injected input, UI buttons and a closed window.
#include <gtest/gtest.h>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::test::TestEngine;

TEST(InputTest, InjectedInputAppliesToTheNextFrameOnly) {
  TestEngine t;
  std::vector<std::string> seen;
  pp::test::Journal j;
  pp::test::AddProbe(t.world().CreateObject("Reader"), j, "R").onUpdate = [&](pp::test::Probe&) {
    const pp::InputState& in = t.engine().input();
    // Each frame adds one string, for example "press 10,20 " with its trailing space, or "back"; a
    // frame without input adds an empty string.
    seen.push_back(std::string(in.pointerDown ? "press " : "") +
                   (in.pointerDown ? std::to_string(int(in.pointerPosition.x)) + "," +
                                         std::to_string(int(in.pointerPosition.y)) + " "
                                   : "") +
                   (in.backKeyDown ? "back" : ""));
  };
  t.engine().InjectPress({10, 20});
  EXPECT_FALSE(t.engine().input().pointerDown);  // not before the frame runs
  t.Frames(1);
  t.engine().InjectBackKey();
  // The first of these frames sees the back key and the second must see nothing, which gives the
  // closing "" in the expected list.
  t.Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"press 10,20 ", "back", ""}));
}

TEST(InputTest, MultiTouchSettingOutlivesTheFrameLatch) {
  TestEngine t;
  t.engine().SetMultiTouch(false);
  // The setting is read from the same InputState that carries the per-frame input, so frames must
  // pass to show that the latch does not reset it.
  t.Frames(2);
  EXPECT_FALSE(t.engine().input().multiTouchEnabled);
}

// A button of `size` pixels centred at (x, y) that counts its clicks.
GameObject& MakeButton(TestEngine& t, const char* name, float x, float y, pp::Vec2 size,
                       std::vector<std::string>& clicks, GameObject* parent = nullptr) {
  GameObject& o = t.world().CreateObject(name, parent);
  o.SetLocalPosition({x, y, 0});
  o.AddComponent<pp::UiRect>().size = size;
  // The handler keeps a reference to `clicks` and the bare `name` pointer, so both must outlive
  // the button; the callers pass string literals and a vector local to the test.
  o.AddComponent<pp::UiButton>().onClick = [&clicks, name] { clicks.push_back(name); };
  return o;
}

TEST(InputTest, APressRunsTheTopmostActiveInteractableButtonUnderIt) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject& canvas = t.world().CreateObject("Canvas");
  // All buttons are siblings, and a later sibling lies above an earlier one. Off and Dull are made
  // last, so they would win their presses if inactive or non-interactable buttons were not passed
  // over.
  MakeButton(t, "Back", 100, 100, {200, 200}, clicks, &canvas);
  MakeButton(t, "Front", 100, 100, {50, 50}, clicks, &canvas);
  GameObject& off = MakeButton(t, "Off", 100, 100, {20, 20}, clicks, &canvas);
  off.SetActive(false);
  GameObject& dull = MakeButton(t, "Dull", 150, 150, {20, 20}, clicks, &canvas);
  dull.GetComponent<pp::UiButton>()->interactable = false;

  struct Case {
    pp::Vec2 press;
    const char* clicked;  // empty: none
  };
  // Front covers 75..125 on both axes and Back 0..200. So (120, 120) hits Front, (130, 100)
  // reaches only Back, and (150, 150) lies on Dull but falls through to Back. The press at x -1 is
  // one pixel off Back's left edge.
  for (const Case& c :
       {Case{{100, 100}, "Front"}, Case{{120, 120}, "Front"}, Case{{130, 100}, "Back"},
        Case{{150, 150}, "Back"}, Case{{300, 300}, ""}, Case{{-1, 100}, ""}}) {
    SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
    clicks.clear();
    t.engine().InjectPress(c.press);
    t.Frames(1);
    EXPECT_EQ(clicks,
              *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
  }
  clicks.clear();
  t.Frames(1);  // no press, no click
  EXPECT_TRUE(clicks.empty());
}

TEST(InputTest, ClickRunsBeforeTheFrameStepsAndAfterTheStartHooks) {
  TestEngine t;
  pp::test::Journal j;
  std::vector<std::string> clicks;
  GameObject& b = MakeButton(t, "Next", 50, 50, {100, 100}, clicks);
  // The click handler is replaced so that it writes to the same journal as the probe, which makes
  // the order of clicks and hooks comparable.
  b.GetComponent<pp::UiButton>()->onClick = [&] { j.Add("click"); };
  pp::test::AddProbe(b, j, "B");
  t.engine().InjectPress({50, 50});
  t.Frames(1);
  // The button is new, so Awake and Start run in this very frame, ahead of the click; Update comes
  // after it and already sees what the click changed.
  EXPECT_EQ(j.lines,
            (std::vector<std::string>{"B:Awake", "B:Start", "click", "B:Update", "B:OnGUI"}));
}

TEST(InputTest, InjectedClicksRunOnlyOnActiveButtonsInTheNextFrame) {
  TestEngine t;
  std::vector<std::string> clicks;
  GameObject& on = MakeButton(t, "On", 0, 0, {1, 1}, clicks);
  GameObject& off = MakeButton(t, "Off", 0, 0, {1, 1}, clicks);
  GameObject& gone = MakeButton(t, "Gone", 0, 0, {1, 1}, clicks);
  // These clicks name an object, not a position, so it does not matter that all three buttons
  // overlap. Whether a button may be clicked is decided when the frame runs: Off is still active
  // here and yet gets no click.
  t.engine().InjectClick(on);
  t.engine().InjectClick(off);
  t.engine().InjectClick(gone);
  off.SetActive(false);
  t.world().Destroy(&gone);
  // Destroy alone leaves the object in place until a flush. Flushing here makes the queued click
  // refer to an object that is already gone when the frame starts.
  t.world().FlushDestroys(0);
  EXPECT_TRUE(clicks.empty());
  // The second frame shows that an injected click is used up by the first: "On" appears once.
  t.Frames(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"On"});
}

TEST(InputTest, AClosedWindowQuitsAtTheEndOfThatFrame) {
  pp::test::Journal j;
  auto backend = std::make_unique<pp::test::RecordingBackend>(nullptr);
  // Ownership of the backend moves into the engine, so this raw pointer is the test's way to reach
  // it and is valid only as long as `t` lives.
  pp::test::RecordingBackend* b = backend.get();
  TestEngine t(std::move(backend));
  pp::test::AddProbe(t.world().CreateObject("O"), j, "O");
  EXPECT_TRUE(t.engine().RunFrame());
  b->windowClosed = true;
  // RunFrame returns false for the frame that sees the closed window, yet that frame still runs
  // Update and OnGUI before Quit. The call after it returns false again and adds no lines to the
  // journal.
  EXPECT_FALSE(t.engine().RunFrame());
  EXPECT_TRUE(t.engine().quitDone());
  EXPECT_FALSE(t.engine().RunFrame());
  EXPECT_EQ(j.lines, (std::vector<std::string>{"O:Awake", "O:Start", "O:Update", "O:OnGUI",
                                               "O:Update", "O:OnGUI", "O:Quit"}));
}

}  // namespace
