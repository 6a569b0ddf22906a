// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The board driven through the engine as the play scene drives it: deal,
// wait for the first tile, match every pair by name, and read it back through
// the scripted mode's dumps.
#include <gtest/gtest.h>

#include "app/dumps.hpp"
#include "board/board_world.hpp"
#include "platform/physics.hpp"
#include "scenes/scenes.hpp"

namespace {

using board_test::BoardWorld;

// Waits until the board takes touches again (guards and slides over).
void Settle(BoardWorld& w) {
  // The limit of 1000 frames keeps a countdown that never ends from hanging the test. Reaching it
  // is not reported here, so it shows up in the caller's next check.
  for (int i = 0; i < 1000 && (MakeCube::BusyTime > 0 || MakeCube::RepTime > 0 ||
                               w.board().StartCheckEnPairAmountTime > 0 || w.board().MoveTime > 0);
       ++i)
    w.Frames(1);
}

TEST(BoardEndToEnd, DealIsClearedPairByPairThroughTouches) {
  BoardWorld w;
  w.Deal(0, 1);  // second stage: tiles slide down after every match
  w.WaitReady();
  w.Frames(128);  // the whole face-up wave
  const nlohmann::json dealt = DumpBoard();
  ASSERT_TRUE(dealt.is_object());
  EXPECT_EQ(dealt["DefMaxX"], 9);
  EXPECT_EQ(dealt["DefMaxY"], 9);
  EXPECT_EQ(dealt["ExtDefMaxY"], 21);
  EXPECT_EQ(dealt["CardDefAmount"], 64);
  // Indices 0 to 9 are dumped: the 8 playable columns or rows and the ring cell on either side of
  // them.
  ASSERT_EQ(dealt["kinds"].size(), 10u);
  ASSERT_EQ(dealt["kinds"][0].size(), 10u);
  EXPECT_EQ(dealt["kinds"][3][2], MakeCube::childCubeObjType[2][3]);  // by row: [y][x]
  EXPECT_EQ(dealt["indices"][3][2], MakeCube::childCubeObjIdx[2][3]);
  ASSERT_EQ(dealt["tiles"].size(), 64u);
  for (const auto& t : dealt["tiles"]) {
    const int x = t["cell"][0], y = t["cell"][1];
    // The name carries the tile's index and cell, so this ties the dumped cell to the index grid.
    EXPECT_EQ(t["name"], "MJ:" + std::to_string(MakeCube::childCubeObjIdx[x][y]) + ":" +
                             std::to_string(x) + ":" + std::to_string(y));
    EXPECT_NEAR(t["euler"][0].get<double>(), 270, 1e-3);
  }

  int matches = 0;
  // A full clear takes 64 / 2 = 32 matches. The limit of 40 ends the loop if the counters stop
  // falling, and a board left without a pair ends it early, which the count below then reports.
  while (PlayScriptState::CardAmount > 0 && PlayScriptState::enPairAmounmt > 0 && matches < 40) {
    MakeCube& b = w.board();
    // Copied before the first touch, so both touches and the failure message use one pair even if
    // a touch changes these fields.
    const int x1 = b.enPairHitX1, y1 = b.enPairHitY1, x2 = b.enPairHitX2, y2 = b.enPairHitY2;
    const int cards = PlayScriptState::CardAmount;
    w.Touch(x1, y1);
    w.Touch(x2, y2);
    ASSERT_EQ(PlayScriptState::CardAmount, cards - 2)
        << "pair (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
    ++matches;
    // A match starts a slide and a touch guard, and the next pair must be touched only after both
    // have run out.
    Settle(w);
  }
  EXPECT_EQ(matches, 32);
  EXPECT_EQ(PlayScriptState::FinalFlag, 1);
  EXPECT_EQ(MenuScriptState::CurrentTotalScore, MenuScriptState::CurrentScore);
  // The bound is an average of 10 points per match, 320 in all; the exact score is left open.
  EXPECT_GE(MenuScriptState::CurrentScore, 32 * 10);
  w.Frames(1);
  EXPECT_TRUE(DumpBoard()["tiles"].empty());

  // DumpBoardFields adds its keys to the object it is given, each named by class and field.
  nlohmann::json state = nlohmann::json::object();
  DumpBoardFields(state);
  EXPECT_EQ(state["MakeCube.MoveType"], 1);
  EXPECT_EQ(state["MakeCube.SeledCount"], 0);
  EXPECT_TRUE(state.contains("MakeCube.TrackPos0"));
  EXPECT_TRUE(state.contains("DrawLineProc.v3"));
  // The comparison is exact and in double. A float 0.4 merely widened would read about 0.400000006
  // and fail, so the dump has to write the short decimal value.
  EXPECT_EQ(state["DrawLineProc.LineTime"], 0.4);
}

TEST(BoardEndToEnd, CellScreenPointIsWhereARayFindsTheTile) {
  BoardWorld w;
  w.Deal();
  w.WaitReady();
  Settle(w);
  // Two opposite corners and one inner cell, so a wrong scale, offset or swapped axis moves at
  // least one point off its tile.
  for (auto [x, y] : {std::pair{1, 1}, std::pair{8, 8}, std::pair{4, 6}}) {
    pp::Vec2 point;
    // Stops the test on failure, because the ray below is built from this point.
    ASSERT_TRUE(CellScreenPoint(x, y, point));
    const auto hit = pp::Raycast(pp::ScreenPointToRay(*pp::MainCamera(), point), 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), w.Tile(x, y)) << x << "," << y;
  }
}

TEST(BoardEndToEnd, DumpsAreEmptyWithoutABoard) {
  pp::test::TestEngine te;
  pp::Vec2 point;
  // Without a board the three calls answer in their own ways: a null value, false, and an object
  // left without keys.
  EXPECT_TRUE(DumpBoard().is_null());
  EXPECT_FALSE(CellScreenPoint(1, 1, point));
  nlohmann::json state = nlohmann::json::object();
  DumpBoardFields(state);
  EXPECT_TRUE(state.empty());
}

}  // namespace
