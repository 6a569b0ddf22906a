// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Behaviour hooks: when each runs, in what order, and for whom.
#include <gtest/gtest.h>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::test::AddProbe;
using pp::test::Journal;
using pp::test::Probe;
using pp::test::TestEngine;
using Lines = std::vector<std::string>;

// Drives small worlds frame by frame and compares the order in which behaviours log their hooks.
// Probes write tagged lines to a shared Journal and can run a callback inside a hook, which lets a
// test create or remove objects in mid-frame. Awake comes on attaching; Start waits for the start
// stage of a frame, and Update and OnGUI then run as separate passes. A behaviour that joins once
// the start stage has begun therefore waits for the next frame.
TEST(BehaviourTest, AwakeRunsAtOnceAfterTheConfigureStep) {
  TestEngine t;
  Journal j;
  GameObject& o = t.world().CreateObject("O");
  // This step has to fill in journal and tag before Awake, which already writes to the journal.
  o.AddComponentWith<Probe>([&](Probe& p) {
    p.journal = &j;
    p.tag = std::string("P");  // not = "P": GCC 12 -O3 warns falsely there (-Wrestrict)
    j.Add("configure");
  });
  EXPECT_EQ(j.lines, (Lines{"configure", "P:Awake"}));
}

// The order follows the attaching of components, not the creation of objects: A exists first, yet
// B1 leads. All three start before any of them updates.
TEST(BehaviourTest, StartRunsOnceBeforeTheFirstUpdateInAttachOrder) {
  TestEngine t;
  Journal j;
  GameObject& a = t.world().CreateObject("A");
  GameObject& b = t.world().CreateObject("B");
  AddProbe(b, j, "B1");
  AddProbe(a, j, "A1");
  AddProbe(b, j, "B2");
  // Drops the Awake lines that attaching wrote.
  j.lines.clear();
  t.Frames(2);
  EXPECT_EQ(j.lines, (Lines{"B1:Start", "A1:Start", "B2:Start", "B1:Update", "A1:Update",
                            "B2:Update", "B1:OnGUI", "A1:OnGUI", "B2:OnGUI", "B1:Update",
                            "A1:Update", "B2:Update", "B1:OnGUI", "A1:OnGUI", "B2:OnGUI"}));
}

TEST(BehaviourTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
  TestEngine t;
  Journal j;
  Probe& spawner = AddProbe(t.world().CreateObject("Spawner"), j, "S");
  spawner.onUpdate = [&](Probe& self) {
    AddProbe(t.world().CreateObject("New"), j, "N");
    // Spawns once; otherwise the second frame would add another N.
    self.onUpdate = nullptr;
  };
  t.Frames(2);
  // N gets no OnGUI in the frame that creates it, even though that pass comes after its Awake.
  EXPECT_EQ(j.lines, (Lines{"S:Awake", "S:Start", "S:Update", "N:Awake", "S:OnGUI", "N:Start",
                            "S:Update", "N:Update", "S:OnGUI", "N:OnGUI"}));
}

TEST(BehaviourTest, BehaviourAttachedDuringStartWaitsForTheNextFrame) {
  TestEngine t;
  Journal j;
  Probe& first = AddProbe(t.world().CreateObject("First"), j, "F");
  // L is attached while the start stage is running, and that stage does not pick it up.
  first.onStart = [&](Probe&) { AddProbe(t.world().CreateObject("Late"), j, "L"); };
  t.Frames(1);
  EXPECT_EQ(j.Of("L"), (Lines{"L:Awake"}));
  t.Frames(1);
  EXPECT_EQ(j.Of("L"), (Lines{"L:Awake", "L:Start", "L:Update", "L:OnGUI"}));
}

TEST(BehaviourTest, InactiveOrDisabledBehavioursWaitUntilTheyAreActive) {
  enum class Off { Self, Parent, Disabled };
  for (Off off : {Off::Self, Off::Parent, Off::Disabled}) {
    SCOPED_TRACE(static_cast<int>(off));
    TestEngine t;
    Journal j;
    GameObject& parent = t.world().CreateObject("Parent");
    GameObject& o = t.world().CreateObject("O", &parent);
    Probe& p = AddProbe(o, j, "P");
    // Switches P off and on in one of three ways: by its own object, by the parent above it, or by
    // its enabled field.
    auto set = [&](bool on) {
      if (off == Off::Self) o.SetActive(on);
      if (off == Off::Parent) parent.SetActive(on);
      if (off == Off::Disabled) p.enabled = on;
    };
    set(false);
    // enabled belongs to the component, so in that case alone the object itself stays active.
    EXPECT_EQ(off == Off::Disabled, o.activeInHierarchy());
    t.Frames(3);
    // Awake came from attaching, while everything was still active. Start is put off by the idle
    // frames, not lost.
    EXPECT_EQ(j.lines, (Lines{"P:Awake"}));
    set(true);
    t.Frames(1);
    EXPECT_EQ(j.lines, (Lines{"P:Awake", "P:Start", "P:Update", "P:OnGUI"}));
    set(false);
    t.Frames(1);
    set(true);
    t.Frames(1);  // no second Start
    EXPECT_EQ(j.lines, (Lines{"P:Awake", "P:Start", "P:Update", "P:OnGUI", "P:Update", "P:OnGUI"}));
  }
}

TEST(BehaviourTest, DestroyedBehavioursGetNoHooksAndLeaveTheList) {
  TestEngine t;
  Journal j;
  GameObject& keeper = t.world().CreateObject("Keeper");
  t.world().DontDestroyOnLoad(&keeper);
  Probe& other = AddProbe(keeper, j, "K");
  AddProbe(t.world().CreateObject("Doomed"), j, "D");
  // Gone at once, in the start stage, before its own turn to start.
  t.world().RegisterScene("Empty", [](pp::World&) {});
  // K was attached before D and so starts first. Its load removes D before the stage reaches it,
  // so the stage must cope with behaviours vanishing while it runs.
  other.onStart = [&](Probe&) { t.world().LoadSceneNow("Empty"); };
  t.Frames(2);
  EXPECT_EQ(j.Of("D"), (Lines{"D:Awake"}));
  std::vector<pp::Behaviour*> live;
  t.world().ForEachBehaviour([&](pp::Behaviour& b) { live.push_back(&b); });
  EXPECT_EQ(live, std::vector<pp::Behaviour*>{&other});
}

}  // namespace
