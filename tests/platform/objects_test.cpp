// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Object storage: weak handles, deferred and timed destroys, lookup by path.
#include <gtest/gtest.h>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::ObjectRef;
using pp::test::TestEngine;

TEST(ObjectsTest, HandleReadsEmptyOnlyAfterTheEndOfFrameFlush) {
  TestEngine t;
  GameObject& victim = t.world().CreateObject("Victim");
  const ObjectRef ref(&victim);
  bool aliveInGui = false;
  pp::test::Journal j;
  auto& killer = pp::test::AddProbe(t.world().CreateObject("Killer"), j, "K");
  // Update comes before OnGUI within a frame, so the destroy is asked for first and the handle is
  // read afterwards, still ahead of the flush.
  killer.onUpdate = [&](pp::test::Probe&) { t.world().Destroy(ref.Get()); };
  killer.onGui = [&](pp::test::Probe&) { aliveInGui = ref.Get() != nullptr; };
  t.Frames(1);
  EXPECT_TRUE(aliveInGui);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(t.world().Find("Victim"), nullptr);
}

TEST(ObjectsTest, EmptyHandlesReadEmpty) {
  EXPECT_EQ(ObjectRef(nullptr).Get(), nullptr);
  EXPECT_FALSE(ObjectRef());
  // Declared outside the block so that the handle outlives the engine whose world made the object.
  ObjectRef kept;
  {
    TestEngine t;
    kept = ObjectRef(&t.world().CreateObject("A"));
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(pp::Engine::Exists());
  EXPECT_EQ(kept.Get(), nullptr);  // no engine, nothing to resolve through
}

TEST(ObjectsTest, HandleToAFreedSlotStaysEmptyWhenTheSlotIsReused) {
  TestEngine t;
  const ObjectRef old(&t.world().CreateObject("Old"));
  t.world().Destroy(old.Get());
  t.Frames(1);
  // If Fresh takes over the freed slot, a handle that knew only the slot would now resolve to
  // Fresh. The old handle must stay empty while a new one finds the object.
  GameObject& fresh = t.world().CreateObject("Fresh");
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(ObjectRef(&fresh).Get(), &fresh);
}

TEST(ObjectsTest, DestroyTakesTheChildrenAndTheirBehavioursStopAtOnce) {
  TestEngine t;
  pp::test::Journal j;
  GameObject& parent = t.world().CreateObject("P");
  GameObject& child = t.world().CreateObject("C", &parent);
  GameObject& grandchild = t.world().CreateObject("G", &child);
  pp::test::AddProbe(grandchild, j, "G");
  // The handles are taken before the destroy, since the references themselves dangle once the
  // objects are flushed.
  const ObjectRef c(&child), g(&grandchild);
  t.Frames(1);
  t.world().Destroy(&parent);
  t.world().Destroy(&parent);  // twice is once
  t.world().Destroy(nullptr);
  t.Frames(2);
  EXPECT_EQ(c.Get(), nullptr);
  EXPECT_EQ(g.Get(), nullptr);
  EXPECT_EQ(t.world().objectCount(), 0u);
  // The destroy is asked for between frames and flushed at the end of the next one, so the
  // grandchild still gets one more Update and OnGUI. The second of the two frames adds nothing.
  EXPECT_EQ(j.Of("G"), (std::vector<std::string>{"G:Awake", "G:Start", "G:Update", "G:OnGUI",
                                                 "G:Update", "G:OnGUI"}));
}

TEST(ObjectsTest, TimedDestroyFiresInTheFirstFrameItsDelayHasPassed) {
  struct Case {
    float delay, dt;
    int framesAfter;  // frames after the one that asked, up to the one that removes it
  };
  for (const Case& c : {Case{0.5f, 1 / 60.0f, 30}, Case{0.1f, 0.25f, 1}, Case{1.0f, 0.25f, 4},
                        Case{0.3f, 0.1f, 3}, Case{0.0f, 0.1f, 0}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " dt " << c.dt);
    TestEngine t;
    pp::test::Journal j;
    const ObjectRef obj(&t.world().CreateObject("Timed"));
    // Asked during a frame's Update, so that frame's time is already spent.
    auto& p = pp::test::AddProbe(t.world().CreateObject("Asker"), j, "A");
    // This frame gets Asker's Awake and Start out of the way before the hook that asks for the
    // destroy is set.
    t.Frames(1, c.dt);
    p.onUpdate = [&](pp::test::Probe& self) {
      t.world().Destroy(obj.Get(), c.delay);
      // Clearing the hook makes the request happen once; otherwise each later Update would ask
      // again.
      self.onUpdate = nullptr;
    };
    int frames = 0;
    // The limit ends the loop with a failed check, not a hang, if the object is never removed.
    while (obj && frames < 1000) {
      t.Frames(1, c.dt);
      ++frames;
    }
    // The loop also counts the frame that asked, hence the minus one. A delay of 0.3 at 0.1 a
    // frame takes three frames more, 0.1 at 0.25 takes one, and a delay of 0 removes the object in
    // the asking frame itself.
    EXPECT_EQ(frames - 1, c.framesAfter);
  }
}

TEST(ObjectsTest, TimedDestroyAskedBetweenFramesCountsTheNextFrame) {
  TestEngine t;
  const ObjectRef obj(&t.world().CreateObject("Timed"));
  t.world().Destroy(obj.Get(), 0.25f);
  // Asked before the frame starts, the delay is charged with that frame's whole 0.25, so one frame
  // is enough. The same request from within Update would take one frame more.
  t.Frames(1, 0.25f);
  EXPECT_FALSE(obj);
}

TEST(ObjectsTest, FindByPathAndByBareName) {
  TestEngine t;
  pp::World& w = t.world();
  GameObject& menu = w.CreateObject("Menu");
  GameObject& canvas = w.CreateObject("Canvas", &menu);
  GameObject& title = w.CreateObject("Title", &canvas);
  GameObject& hidden = w.CreateObject("Hidden", &canvas);
  hidden.SetActive(false);
  menu.SetActive(false);  // inactive objects are found too
  GameObject& second = w.CreateObject("Menu");
  GameObject& secondTitle = w.CreateObject("Title", &second);
  GameObject& later = w.CreateObject("Later");
  GameObject& deep = w.CreateObject("Deep", &later);
  w.CreateObject("Deep");  // a root made after; depth first finds the child first

  struct Case {
    const char* query;
    GameObject* expected;
  };
  // A query with a slash starts at a root and each part must be a direct child: "Menu/Title" skips
  // Canvas and "Canvas/Title" does not start at a root, so both find nothing. A bare name matches
  // at any depth, and the first match in traversal order wins. A leading slash is allowed, but an
  // empty part in the middle matches nothing.
  for (const Case& c :
       {Case{"Menu", &menu}, Case{"Menu/Canvas/Title", &title}, Case{"Menu/Canvas/Hidden", &hidden},
        Case{"/Menu/Canvas", &canvas}, Case{"Title", &title}, Case{"Deep", &deep},
        Case{"Menu/Title", nullptr}, Case{"Canvas/Title", nullptr}, Case{"Nope", nullptr},
        Case{"Menu//Canvas", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(w.Find(c.query), c.expected);
  }
  (void)secondTitle;
}

TEST(ObjectsTest, RootsAndTraversalFollowCreationOrder) {
  TestEngine t;
  pp::World& w = t.world();
  GameObject& a = w.CreateObject("A");
  GameObject& b = w.CreateObject("B");
  w.CreateObject("A1", &a);
  w.CreateObject("B1", &b);
  w.CreateObject("A2", &a);
  std::string order;
  // The walk is depth first: A2 is made last but comes before B, because a root's children are
  // visited before the next root.
  w.ForEach([&](GameObject& o) { order += o.name() + " "; });
  EXPECT_EQ(order, "A A1 A2 B B1 ");
  EXPECT_EQ(w.Roots(), (std::vector<GameObject*>{&a, &b}));
  EXPECT_EQ(w.objectCount(), 5u);
}

}  // namespace
