// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The board in the real play scene: the play controller asks for the deal,
// and presses on the screen reach the board through its ray cast.
#include <gtest/gtest.h>

#include "app/dumps.hpp"
#include "board/make_cube.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

MakeCube& Board(pp::World& world) { return *world.Find("Scripts")->GetComponent<MakeCube>(); }

void RunUntil(pp::test::TestEngine& te, const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) te.Frames(1);
  ASSERT_TRUE(done());
}

TEST(BoardInPlayScene, ControllerDealsAndPressesOnCellsMatchTiles) {
  pp::test::TestEngine te;
  RegisterGameContent(te.engine());
  te.world().LoadSceneNow("MainGame");
  RunUntil(
      te, [] { return PlayScriptState::ReadyRunFlag; }, 10);
  EXPECT_EQ(PlayScriptState::CardAmount, 64);
  // Let the wave finish and the stage clock start.
  te.Frames(180);
  MakeCube& b = Board(te.world());
  ASSERT_GT(PlayScriptState::enPairAmounmt, 0);
  const int x1 = b.enPairHitX1, y1 = b.enPairHitY1, x2 = b.enPairHitX2, y2 = b.enPairHitY2;
  for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    pp::Vec2 point;
    ASSERT_TRUE(CellScreenPoint(x, y, point));
    te.engine().InjectPress(point);
    te.Frames(12);  // presses closer than 0.1 s are dropped
  }
  EXPECT_EQ(PlayScriptState::CardAmount, 62);
  EXPECT_EQ(MakeCube::childCubeObjIdx[x1][y1], -1);
  EXPECT_EQ(MakeCube::childCubeObjIdx[x2][y2], -1);
  EXPECT_GT(MenuScriptState::CurrentScore, 0);
}

}  // namespace
