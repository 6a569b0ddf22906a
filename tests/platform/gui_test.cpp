// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The immediate-mode GUI: one pass per frame, commands, buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::Rect;
using pp::test::TestEngine;

// Three frames add three OnGUI lines to the journal, but commands() holds just the label of the
// last pass. The counter shows which pass that was: its text is "3", not "1".
TEST(GuiTest, OnePassPerFrameRecordsThatPassesCommands) {
  TestEngine t;
  pp::test::Journal j;
  auto& p = pp::test::AddProbe(t.world().CreateObject("Hud"), j, "H");
  int n = 0;
  p.onGui = [&](pp::test::Probe&) { t.engine().gui().Label({0, 0, 10, 10}, std::to_string(++n)); };
  t.Frames(3);
  const auto lines = j.Of("H");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "H:OnGUI"), 3);
  const auto& cmds = t.engine().gui().commands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].text, "3");
  EXPECT_EQ(cmds[0].kind, pp::GuiCommand::Kind::Label);
}

TEST(GuiTest, StylesAndSkinsAreRecordedWithTheFontSizeResolved) {
  TestEngine t;
  pp::Gui& gui = t.engine().gui();
  pp::GuiSkin skin;
  skin.font = "Noto Sans";
  skin.fontSize = 40;
  skin.button.normal.textColor = {1, 0, 0, 1};
  pp::GuiStyle big;
  big.fontSize = 64;
  // No frame runs in this test, so the pass is opened by hand before anything is drawn.
  gui.BeginPass();
  gui.SetSkin(&skin);
  gui.Button({0, 0, 1, 1}, "a");
  gui.Label({0, 0, 1, 1}, "b", &big);
  // A null skin puts the default one back, so label "c" is compared with the values of a fresh
  // GuiSkin.
  gui.SetSkin(nullptr);
  gui.Label({0, 0, 1, 1}, "c");
  const auto& c = gui.commands();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].font, "Noto Sans");
  // The button style sets no size of its own, so the skin's 40 fills in; the 64 set in `big` wins
  // over it for the label below.
  EXPECT_EQ(c[0].style.fontSize, 40);
  EXPECT_EQ(c[0].style.normal.textColor, (pp::Color{1, 0, 0, 1}));
  EXPECT_EQ(c[1].style.fontSize, 64);
  EXPECT_EQ(c[2].font, pp::GuiSkin{}.font);
  EXPECT_EQ(c[2].style.fontSize, pp::GuiSkin{}.fontSize);
}

TEST(GuiTest, ButtonIsTrueWhenAPressBeganInsideItsTopLeftRect) {
  TestEngine t(720, 1280);
  pp::test::Journal j;
  bool pressed = false;
  pp::test::AddProbe(t.world().CreateObject("Hud"), j, "H").onGui = [&](pp::test::Probe&) {
    pressed = t.engine().gui().Button(Rect{100, 50, 200, 100}, "Pause");
  };
  struct Case {
    // Presses count y from the bottom, the Rect from the top: on a 1280 high screen, y 1200 is 80
    // from the top and so inside 50..150.
    pp::Vec2 pressYUp;
    bool inside;
  };
  // The rect spans y 50..150 from the top, which is 1130..1230 from the bottom.
  for (const Case& c :
       {Case{{150, 1200}, true}, Case{{100, 1230}, true}, Case{{299, 1131}, true},
        Case{{150, 100}, false}, Case{{300, 1200}, false}, Case{{150, 1129}, false}}) {
    // The rect spans x 100..300. Its left and top edges count as inside (x 100, y 1230), while x
    // 300 is already outside.
    SCOPED_TRACE(testing::Message() << c.pressYUp.x << "," << c.pressYUp.y);
    t.engine().InjectPress(c.pressYUp);
    t.Frames(1);
    EXPECT_EQ(pressed, c.inside);
    // A second frame with no new press must draw the button as not pressed, since a press lasts
    // one frame.
    t.Frames(1);
    EXPECT_FALSE(pressed);
  }
}

}  // namespace
