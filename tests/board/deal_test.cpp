// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// New deals, resumed layouts, the selection masks and the re-deal.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/board_world.hpp"
#include "scenes/scenes.hpp"

namespace {

using board_test::BoardWorld;

// The name carries number, column and row: tile 9 in column 1 of row 2 is `MJ:9:1:2`.
std::string NameOf(int j, int x, int y) {
  return "MJ:" + std::to_string(j) + ":" + std::to_string(x) + ":" + std::to_string(y);
}

// Compares the angles as plain numbers, so -90 would not match 270 although both mean the same
// turn.
void ExpectEuler(const pp::GameObject& obj, pp::Vec3 want) {
  const pp::Vec3 e = obj.eulerAngles();
  EXPECT_NEAR(e.x, want.x, 1e-3);
  EXPECT_NEAR(e.y, want.y, 1e-3);
  EXPECT_NEAR(e.z, want.z, 1e-3);
}

TEST(BoardDeal, CreateCubeLaysTilesRowByRowFromTheDealList) {
  BoardWorld w;
  MakeCube& b = w.board();
  // Calls the steps of a deal directly and leaves out the shuffle, so each tile can be predicted
  // from the deal list.
  b.SetLevel(0);
  b.InitData(0, 0);
  b.CreateCube(0);
  const pp::GameObject* mast = w.world().Find("MjMast");
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      // Numbers run along a row and then go on in the next: column 3 of row 2 gets 1 + 8 + 2 = 11.
      // They start at 1 while the deal list starts at 0, hence the `j - 1` below.
      const int j = 1 + (y - 1) * 8 + (x - 1);
      ASSERT_EQ(MakeCube::childCubeObjIdx[x][y], j);
      EXPECT_EQ(MakeCube::childCubeObjType[x][y], MenuScriptState::TabDefBuf[j - 1]);
      const pp::GameObject* tile = MakeCube::childCubeObj[j].Get();
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->name(), NameOf(j, x, y));
      EXPECT_EQ(tile->parent(), mast);
      EXPECT_EQ(tile->localScale(), pp::Vec3(1, 1, 0.5f));
      EXPECT_EQ(b.childCubeObjOrgPos[j], b.CellPosition(x, y));
      ExpectEuler(*tile, {270, 180, 0});
    }
  }
  EXPECT_EQ(w.Tile(1, 2)->name(), "MJ:9:1:2");
  // An 8 x 8 board uses numbers 1 to 64, so 65 is the first free place.
  EXPECT_FALSE(MakeCube::childCubeObj[65]);
  EXPECT_EQ(MakeCube::childCubeObjIdx[1][9], 0);
  EXPECT_EQ(b.quatAng, pp::Quat(1, 0, 0, 0));
}

TEST(BoardDeal, Start1DealsFaceDownOverTheSameCellsWithKindsAndNamesMoved) {
  BoardWorld w;
  w.Deal(0, 0, 1);
  MakeCube& b = w.board();
  EXPECT_EQ(PlayScriptState::CardAmount, 64);
  std::set<int> indices;
  for (int y = 0; y <= 9; ++y) {
    for (int x = 0; x <= 9; ++x) {
      // The loops run from 0 to 9 to take in the ring around the board, which must hold no tile.
      const int j = MakeCube::childCubeObjIdx[x][y];
      const bool inside = x >= 1 && x <= 8 && y >= 1 && y <= 8;
      ASSERT_EQ(j > 0, inside) << x << "," << y;
      if (!inside) continue;
      indices.insert(j);
      const pp::GameObject* tile = MakeCube::childCubeObj[j].Get();
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->name(), NameOf(j, x, y));
      ExpectEuler(*tile, {90, 180, 0});
      const int k = MakeCube::childCubeObjType[x][y];
      // Kinds start at 1 and the list of names at 0. Reading the name back from the mesh shows
      // that the picture moved together with the kind.
      EXPECT_EQ(tile->GetComponent<pp::MeshRenderer>()->materials.at(0).name,
                b.TabDefMaterialsAnimalName[k - 1]);
      EXPECT_EQ(b.childCubeObjNewPos[j], b.CellPosition(x, y));
      // The distance runs from where the tile is now to the cell it belongs to, which is the way
      // it still has to slide.
      EXPECT_FLOAT_EQ(b.childCubeObjDistance[j],
                      pp::Distance(tile->position(), b.CellPosition(x, y)));
    }
  }
  // 64 different numbers with 1 as the lowest and 64 as the highest can only be 1 to 64, each used
  // once.
  EXPECT_EQ(indices.size(), 64u);
  EXPECT_EQ(*indices.begin(), 1);
  EXPECT_EQ(*indices.rbegin(), 64);
  // A fair shuffle could leave tile 1 in place. The fixed seed makes the outcome the same in each
  // run, so changing the seed may break this line.
  EXPECT_NE(MakeCube::childCubeObjIdx[1][1], 1);  // the deal was shuffled
  EXPECT_FLOAT_EQ(b.MoveTime, 1.5f);
  EXPECT_FLOAT_EQ(b.MoveSpeed, 2.0f);
  EXPECT_EQ(PlayScriptState::enPairAmounmt, MakeCube::enPairAmounmt);
  EXPECT_GT(PlayScriptState::enPairAmounmt, 0);
  EXPECT_EQ(b.SelStyle, 1);
}

TEST(BoardDeal, MasksWaitHiddenBelowTheBoard) {
  BoardWorld w;
  w.Deal();
  MakeCube& b = w.board();
  const pp::GameObject* m0 = w.world().Find("MJMask0");
  const pp::GameObject* m1 = w.world().Find("MJMask1");
  ASSERT_NE(m0, nullptr);
  ASSERT_NE(m1, nullptr);
  EXPECT_EQ(b.childCubeMask0.Get(), m0);
  EXPECT_EQ(b.childCubeMask1.Get(), m1);
  EXPECT_FALSE(m0->activeSelf());
  EXPECT_FALSE(m1->activeSelf());
  // Both masks wait in column 0, in rows 0 and 1, one step below the plane of the tiles.
  EXPECT_EQ(m0->position(), pp::Vec3(b.CaleLocPointX(0), -b.MasterStepZ, b.CaleLocPointY(0)));
  EXPECT_EQ(m1->position(), pp::Vec3(b.CaleLocPointX(0), -b.MasterStepZ, b.CaleLocPointY(1)));
}

TEST(BoardDeal, TilesSlideInThenTurnFaceUpColumnByColumn) {
  BoardWorld w;
  w.Deal();
  MakeCube& b = w.board();
  w.Frames(32);  // 0.5 s: every tile has arrived
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const pp::Vec3 d = w.Tile(x, y)->position() - b.CellPosition(x, y);
      EXPECT_LT(glm::length(d), 1e-4f) << x << "," << y;
    }
  // That makes 95 frames, or about 1.484 s. The 96th brings the time to exactly 1.5, and since
  // 1/64 is an exact binary fraction no rounding shifts that frame.
  w.Frames(63);  // just before 1.5 s
  EXPECT_GT(b.MoveTime, 0);
  // No tile has a delay yet, since the wave is only planned once the slide has ended.
  EXPECT_FLOAT_EQ(b.childCubeObjDelayTime[MakeCube::childCubeObjIdx[3][3]], 0);
  w.Frames(1);  // the slide's last frame schedules the wave (and its first wait step runs)
  EXPECT_LE(b.MoveTime, 0);
  // The delay grows by 0.1 s a column, less the one frame that has already been counted down:
  // column 3 has 0.3 - 0.015625 = 0.284375 left.
  for (int x = 1; x <= 8; ++x)
    EXPECT_NEAR(b.childCubeObjDelayTime[MakeCube::childCubeObjIdx[x][5]], x * 0.1f - 1.0f / 64,
                1e-6);
}

TEST(BoardDeal, ResumedLayoutKeepsItsCellsAndGapsInNumbering) {
  BoardWorld w;
  w.Resume({"AB.C", "....", "..DA"}, 0, 2);
  MakeCube& b = w.board();
  EXPECT_EQ(PlayScriptState::CardAmount, 5);
  // A number follows from the cell even when earlier cells are empty: column 3 of row 3 gets 1 +
  // 16 + 2 = 19. Empty cells inside the board are marked -1 and leave their number unused.
  const struct {
    int x, y, index, kind;
  } cells[] = {{1, 1, 1, 1},  {2, 1, 2, 2},  {3, 1, -1, 0}, {4, 1, 4, 3}, {1, 2, -1, 0},
               {3, 3, 19, 4}, {4, 3, 20, 1}, {5, 1, -1, 0}, {8, 8, -1, 0}};
  for (const auto& c : cells) {
    EXPECT_EQ(MakeCube::childCubeObjIdx[c.x][c.y], c.index) << c.x << "," << c.y;
    EXPECT_EQ(MakeCube::childCubeObjType[c.x][c.y], c.kind) << c.x << "," << c.y;
    if (c.index <= 0) continue;
    const pp::GameObject* tile = w.Tile(c.x, c.y);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name(), NameOf(c.index, c.x, c.y));
    // Resumed tiles have no parent, while those from `CreateCube` hang below `MjMast`.
    EXPECT_EQ(tile->parent(), nullptr);
    EXPECT_EQ(tile->position(), b.CellPosition(c.x, c.y));
    ExpectEuler(*tile, {90, 180, 0});
  }
  EXPECT_EQ(MakeCube::childCubeObjIdx[1][0], 0);  // the ring is not visited
  EXPECT_FLOAT_EQ(b.MoveTime, 1.5f);
  EXPECT_EQ(b.SelStep, 2);
  EXPECT_EQ(PlayScriptState::enPairAmounmt, 1);  // the two A tiles link through row 2
}

TEST(BoardDeal, ResumedTilesOutsideTheBoardAreDroppedWithALogLine) {
  BoardWorld w;
  // Rows 9 and 10 lie in and beyond the ring of an 8 x 8 board; a kind in the
  // ring column (x = 9) of row 1 too.
  w.Resume({"AA......B", "", "", "", "", "", "", "", "CC", "DD"}, 0, 1);
  EXPECT_EQ(PlayScriptState::CardAmount, 2);
  for (int y = 0; y <= 15; ++y)
    for (int x = 0; x <= 15; ++x) {
      // Scans beyond the ring on both axes, so a stray kind or number left outside the board would
      // be found.
      const bool tile = (x == 1 || x == 2) && y == 1;
      EXPECT_EQ(MakeCube::childCubeObjType[x][y] != 0, tile) << x << "," << y;
      EXPECT_EQ(MakeCube::childCubeObjIdx[x][y] > 0, tile) << x << "," << y;
    }
  // The five are the B in column 9 and the two tiles in each of rows 9 and 10.
  EXPECT_TRUE(w.te().Logged("ContinueCube: 5 stored tiles outside the board dropped"));
}

TEST(BoardDeal, ResumeAtTheStartOfAStageDealsAfreshInListOrder) {
  BoardWorld w;
  // The `Resume` helper sets this field to 0, so the message is sent by hand here. With 1, the
  // same message deals the full list and ignores any layout.
  MenuScriptState::SelNewStep = 1;
  MenuScriptState::SelLevel = 0;
  MenuScriptState::SelStep = 3;
  pp::SendMessage(&w.scripts(), "StartContinue", std::string());
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 8; ++x) {
      const int j = 1 + (y - 1) * 8 + (x - 1);
      EXPECT_EQ(MakeCube::childCubeObjIdx[x][y], j);
      EXPECT_EQ(MakeCube::childCubeObjType[x][y], MenuScriptState::TabDefBuf[j - 1]);
    }
  EXPECT_EQ(PlayScriptState::CardAmount, 64);
}

TEST(BoardDeal, ReshuffleDealTurnsTilesFaceUpAtOnceAndKeepsTheCells) {
  BoardWorld w;
  w.Resume({"ABCD", "DCBA"});
  MakeCube& b = w.board();
  // A copy, because the re-deal changes the static grid in place.
  const Grid50 before = MakeCube::childCubeObjIdx;
  b.RandomStartup(false);
  // Collects the numbers before and after. Equal sets with a different grid mean that the tiles
  // changed places and none was lost or doubled.
  std::multiset<int> was, now;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(MakeCube::childCubeObjIdx[x][y] > 0, before[x][y] > 0);
      if (before[x][y] > 0) {
        was.insert(before[x][y]);
        now.insert(MakeCube::childCubeObjIdx[x][y]);
        // These are the angles of a face-up tile; a new or resumed deal leaves its tiles at 90
        // instead.
        ExpectEuler(*w.Tile(x, y), {270, 180, 0});
        EXPECT_EQ(w.Tile(x, y)->name(), NameOf(MakeCube::childCubeObjIdx[x][y], x, y));
      }
    }
  EXPECT_EQ(was, now);
  // Relies on the fixed seed as well, since a shuffle may in principle return the same order.
  EXPECT_NE(MakeCube::childCubeObjIdx, before);
}

TEST(BoardDeal, ReDealOfAnEmptyBoardOnlyRestartsTheSlideTime) {
  BoardWorld w;
  w.board().SetLevel(0);
  // Nothing has been dealt, so the shuffle has no tiles to work on and must leave the grid all
  // zeros.
  w.board().RandomStartup(false);
  EXPECT_FLOAT_EQ(w.board().MoveTime, 1.5f);
  EXPECT_EQ(MakeCube::childCubeObjIdx, Grid50{});
}

TEST(BoardDeal, StartUpClearsTheKindsOfTheLayoutArea) {
  pp::test::TestEngine te;
  MakeCube::childCubeObjType[17][17] = 5;
  MakeCube::childCubeObjType[18][3] = 5;
  RegisterBoardResources(te.engine().resources());
  pp::GameObject& scripts = BuildBoardObjects(te.world());
  // Creation replaces the grids; set a kind again to see the start-up step clear it.
  MakeCube::childCubeObjType[17][17] = 5;
  MakeCube::childCubeObjType[18][3] = 5;
  te.Frames(1);
  // The two cells mark the edge of the cleared area: column 17 is still inside it, column 18 is
  // not and keeps its 5.
  EXPECT_EQ(MakeCube::childCubeObjType[17][17], 0);
  EXPECT_EQ(MakeCube::childCubeObjType[18][3], 5);
  EXPECT_EQ(scripts.GetComponent<MakeCube>()->StartRunTime, 0.5f);
}

}  // namespace
