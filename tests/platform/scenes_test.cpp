// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Scene loading: deferred to the end of the frame, persistent objects kept.
#include <gtest/gtest.h>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::GameObject;
using pp::ObjectRef;
using pp::test::TestEngine;

TEST(ScenesTest, LoadHappensAtTheEndOfTheFrameAfterTheGuiPass) {
  TestEngine t;
  pp::test::Journal j;
  t.world().RegisterScene("Menu", [&](pp::World& w) {
    j.Add("build Menu");
    w.CreateObject("MenuGroup");
  });
  t.world().RegisterScene("Old", [](pp::World& w) { w.CreateObject("OldThing"); });
  t.world().LoadSceneNow("Old");
  EXPECT_EQ(t.world().activeScene(), "Old");
  const ObjectRef old(t.world().Find("OldThing"));
  pp::test::Probe& p = pp::test::AddProbe(*old.Get(), j, "Old");
  p.onUpdate = [&](pp::test::Probe& self) {
    t.world().LoadScene("Menu");
    self.onUpdate = nullptr;
  };
  t.Frames(1);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"Old:Awake", "Old:Start", "Old:Update", "Old:OnGUI",
                                               "build Menu"}));
  EXPECT_FALSE(old);
  EXPECT_NE(t.world().Find("MenuGroup"), nullptr);
  EXPECT_EQ(t.world().activeScene(), "Menu");
  // The frame that loaded it says so (its objects start next frame); the
  // next one does not.
  EXPECT_TRUE(t.engine().sceneJustLoaded());
  t.Frames(1);
  EXPECT_FALSE(t.engine().sceneJustLoaded());
}

TEST(ScenesTest, PersistentObjectsAndTheirChildrenSurviveALoad) {
  TestEngine t;
  t.world().RegisterScene("MainGame", [](pp::World& w) { w.CreateObject("Scripts"); });
  GameObject& start = t.world().CreateObject("StartScript");
  GameObject& child = t.world().CreateObject("Child", &start);
  t.world().DontDestroyOnLoad(&start);
  const ObjectRef plain(&t.world().CreateObject("Plain"));
  GameObject& plainChild = t.world().CreateObject("PlainChild", plain.Get());
  t.world().DontDestroyOnLoad(&plainChild);  // not a root: logged, goes with its root
  EXPECT_EQ(t.log().size(), 1u);
  for (int i = 0; i < 2; ++i) {
    t.world().LoadScene("MainGame");
    t.Frames(1);
  }
  EXPECT_FALSE(plain);
  EXPECT_EQ(t.world().Find("PlainChild"), nullptr);
  EXPECT_EQ(t.world().Find("StartScript/Child"), &child);
  // The old scene's objects are gone before the builder runs: one Scripts.
  EXPECT_EQ(t.world().Roots().size(), 2u);
}

TEST(ScenesTest, ASceneBuiltApartNeverRunsAndLeavesTheShownOneAlone) {
  TestEngine t;
  pp::test::Journal j;
  t.world().RegisterScene("Menu", [&](pp::World& w) {
    pp::GameObject& group = w.CreateObject("MenuGroup");
    pp::test::AddProbe(w.CreateObject("Button", &group), j, "Menu");
  });
  t.world().RegisterScene("Start", [](pp::World& w) { w.CreateObject("StartGroup"); });
  t.world().LoadSceneNow("Start");
  pp::World apart;
  EXPECT_TRUE(t.world().BuildApart("Menu", apart));
  EXPECT_FALSE(t.world().BuildApart("Nowhere", apart));
  t.Frames(2);
  // Its objects are there to be looked at; its behaviours got no hook.
  EXPECT_NE(apart.Find("MenuGroup/Button"), nullptr);
  EXPECT_TRUE(j.lines.empty());
  EXPECT_EQ(t.world().Find("MenuGroup"), nullptr);
  EXPECT_EQ(t.world().activeScene(), "Start");
  // Loaded for real, the same scene runs as ever.
  t.world().LoadScene("Menu");
  t.Frames(2);
  EXPECT_EQ(j.Of("Menu").front(), "Menu:Awake");
}

TEST(ScenesTest, UnknownSceneLogsAnErrorAndChangesNothing) {
  TestEngine t;
  t.world().RegisterScene("Menu", [](pp::World& w) { w.CreateObject("MenuGroup"); });
  t.world().LoadSceneNow("Menu");
  for (bool now : {false, true}) {
    t.ClearLog();
    if (now)
      t.world().LoadSceneNow("Nowhere");
    else
      t.world().LoadScene("Nowhere");
    t.Frames(1);
    ASSERT_EQ(t.log().size(), 1u);
    EXPECT_TRUE(t.log()[0].error);
    EXPECT_FALSE(t.engine().sceneJustLoaded());
    EXPECT_NE(t.world().Find("MenuGroup"), nullptr);
    EXPECT_EQ(t.world().activeScene(), "Menu");
  }
  EXPECT_TRUE(t.world().HasScene("Menu"));
  EXPECT_FALSE(t.world().HasScene("Nowhere"));
}

}  // namespace
