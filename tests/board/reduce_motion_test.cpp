// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Less motion: the tiles of a deal lie face down and then face up, never in
// between, on the very clock and with the very log of the turning deal.
#include <string>
#include <vector>

#include "board/make_cube.hpp"
#include "scenes/scenes.hpp"
#include "state/motion.hpp"
#include "support/test_engine.hpp"

namespace {

struct Deal {
  int readyFrame = -1;   // the first frame with ReadyRunFlag
  bool between = false;  // a tile was seen between face down and face up
  int faceUp = 0;        // tiles face up at the end
  std::vector<std::string> log;
};

Deal PlayDeal(bool reduceMotion) {
  pp::test::TestEngine t(720, 1280, "English", 77);
  RegisterGameContent(t.engine());
  MotionState::ReduceMotion = reduceMotion;
  MenuScriptState::SelStyle = 1;
  MenuScriptState::SelLevel = 0;
  t.world().LoadSceneNow("MainGame");
  Deal deal;
  for (int frame = 0; frame < 400; ++frame) {
    t.Frames(1);
    if (deal.readyFrame < 0 && PlayScriptState::ReadyRunFlag) deal.readyFrame = frame;
    for (const pp::ObjectRef& ref : MakeCubeState::childCubeObj) {
      const pp::GameObject* tile = ref.Get();
      if (!tile) continue;
      const float x = tile->eulerAngles().x;
      if (std::abs(x - 90) > 0.01f && std::abs(x - 270) > 0.01f) deal.between = true;
    }
  }
  for (const pp::ObjectRef& ref : MakeCubeState::childCubeObj)
    if (const pp::GameObject* tile = ref.Get())
      deal.faceUp += std::abs(tile->eulerAngles().x - 270) < 0.01f;
  for (const pp::LogLine& line : t.log()) deal.log.push_back(line.text);
  return deal;
}

TEST(ReduceMotion, TilesAppearWithoutTurningOnTheSameClock) {
  const Deal turning = PlayDeal(false);
  const Deal still = PlayDeal(true);
  EXPECT_TRUE(turning.between);
  EXPECT_FALSE(still.between);
  ASSERT_GE(turning.readyFrame, 0);
  EXPECT_EQ(still.readyFrame, turning.readyFrame);
  EXPECT_EQ(still.log, turning.log);
  EXPECT_EQ(still.faceUp, 64);
  EXPECT_EQ(turning.faceUp, 64);
}

}  // namespace
