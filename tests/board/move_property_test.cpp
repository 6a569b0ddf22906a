// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A match planned as a record and applied, against a literal copy of the
// match as the board made it in one body (grid, shifts, score, clock): for
// random boards, stages and pairs, the grids, the score, the clock and the
// tiles that slide come out the same; and undoing the record gives back the
// board before it, bit for bit.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "board/board_world.hpp"
#include "board/move.hpp"

namespace {

using board::Cell;
using board::CellGrid;

// ---- the reference: the match as it was written before the record --------
struct Reference {
  CellGrid idx{}, type{};
  int DefMaxX = 0, DefMaxY = 0;
  int CurrentScore = 0, CurrentTotalScore = 0, CardAmount = 0;
  float CurrentRunTime = 0, PairIntervalTime = 0;
  bool FinalFlag = false;
  std::map<int, Cell> slid;  // tile index -> the cell it was last sent to

  void ShiftStep(int tx, int ty, int sx, int sy) {
    const int j = idx[sx][sy];
    idx[tx][ty] = j;
    type[tx][ty] = type[sx][sy];
    if (j <= 0) return;
    slid[j] = {tx, ty};
  }
  void ShiftDownLineStartup(int rex, int rey) {
    if (rex < 0 || rex >= 50 || rey < 0) return;
    for (int y = rey; y < DefMaxY && y + 1 < 50; ++y) ShiftStep(rex, y, rex, y + 1);
  }
  void ShiftUpLineStartup(int rex, int rey) {
    if (rey < 1 || rex < 0 || rex >= 50 || rey >= 50) return;
    for (int y = rey; y >= 1; --y) ShiftStep(rex, y, rex, y - 1);
  }
  void ShiftLeftLineStartup(int rex, int rey) {
    if (rey < 0 || rey >= 50 || rex < 0) return;
    for (int x = rex; x < DefMaxX && x + 1 < 50; ++x) ShiftStep(x, rey, x + 1, rey);
  }
  void ShiftRightLineStartup(int rex, int rey) {
    if (rex <= 0 || rey < 0 || rey >= 50 || rex >= 50) return;
    for (int x = rex; x >= 1; --x) ShiftStep(x, rey, x - 1, rey);
  }

  void Match(int x0, int y0, int x1, int y1, int SelStep) {
    CardAmount -= 2;
    int points = 10;
    if (PairIntervalTime < 0.3f) {
      points = 100;
      CurrentRunTime -= 0.5f;
    } else if (PairIntervalTime < 0.5f) {
      points = 50;
      CurrentRunTime -= 0.5f;
    } else if (PairIntervalTime < 1.0f) {
      points = 20;
    }
    CurrentScore += points;
    CurrentTotalScore += points;
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
      idx[x][y] = -1;
      type[x][y] = 0;
    }
    if (CardAmount != 0) {
      switch (SelStep % 5) {
        case 1:
          if (y0 >= y1) {
            ShiftDownLineStartup(x0, y0), ShiftDownLineStartup(x1, y1);
          } else {
            ShiftDownLineStartup(x1, y1), ShiftDownLineStartup(x0, y0);
          }
          break;
        case 2:
          if (y0 < y1) {
            ShiftUpLineStartup(x0, y0), ShiftUpLineStartup(x1, y1);
          } else {
            ShiftUpLineStartup(x1, y1), ShiftUpLineStartup(x0, y0);
          }
          break;
        case 3:
          if (x0 >= x1) {
            ShiftLeftLineStartup(x0, y0), ShiftLeftLineStartup(x1, y1);
          } else {
            ShiftLeftLineStartup(x1, y1), ShiftLeftLineStartup(x0, y0);
          }
          break;
        case 4:
          if (x0 < x1) {
            ShiftRightLineStartup(x0, y0), ShiftRightLineStartup(x1, y1);
          } else {
            ShiftRightLineStartup(x1, y1), ShiftRightLineStartup(x0, y0);
          }
          break;
        default:
          break;
      }
    } else {
      FinalFlag = true;
    }
  }
};

// ---- random boards --------------------------------------------------------
// The sizes the game deals and some odd ones; tiles in 1..cols, 1..rows and
// the ring beyond; empty cells are 0 (never dealt) or -1 (removed).
const std::pair<int, int> kSizes[] = {{8, 8}, {12, 10}, {12, 11}, {10, 11}, {1, 1},
                                      {1, 6}, {6, 1},   {2, 2},   {3, 7},   {13, 19}};

struct Case {
  board::Grids grids;
  Cell first, second;
  int stage = 0;
  float interval = 0;
  int tiles = 0;
};

Case RandomCase(std::mt19937& rng) {
  Case c;
  const auto [cols, rows] = kSizes[std::uniform_int_distribution<size_t>(0, 9)(rng)];
  c.grids.maxX = cols + 1;
  c.grids.maxY = rows + 1;
  std::uniform_real_distribution<double> coin(0, 1);
  const double fill = coin(rng);
  std::vector<Cell> tiles;
  int next = 1;
  for (int y = 0; y <= rows + 1; ++y) {
    for (int x = 0; x <= cols + 1; ++x) {
      const bool inside = x >= 1 && x <= cols && y >= 1 && y <= rows;
      if (inside && coin(rng) < fill) {
        c.grids.index[x][y] = next++;
        c.grids.kind[x][y] = std::uniform_int_distribution<int>(1, 34)(rng);
        tiles.push_back({x, y});
      } else {
        c.grids.index[x][y] = coin(rng) < 0.5 ? 0 : -1;
      }
    }
  }
  // Any two cells of the tiles' part (a tile each, mostly), any stage, any
  // interval around the thresholds, and now and then the board's last pair.
  auto anyCell = [&] {
    if (tiles.size() >= 2 && coin(rng) < 0.9)
      return tiles[std::uniform_int_distribution<size_t>(0, tiles.size() - 1)(rng)];
    return Cell{std::uniform_int_distribution<int>(1, cols)(rng),
                std::uniform_int_distribution<int>(1, rows)(rng)};
  };
  c.first = anyCell();
  do c.second = anyCell();
  while (c.second == c.first && cols * rows > 1);
  c.stage = std::uniform_int_distribution<int>(0, 12)(rng);
  const float intervals[] = {0, 0.1f, 0.29f, 0.3f, 0.45f, 0.5f, 0.9f, 1.0f, 7.5f};
  c.interval = intervals[std::uniform_int_distribution<size_t>(0, 8)(rng)];
  c.tiles = coin(rng) < 0.1 ? 2 : static_cast<int>(tiles.size());
  return c;
}

TEST(MoveProperty, AppliedRecordGivesTheGridScoreAndClockOfTheMatchInOneBody) {
  std::mt19937 rng(20270104);
  for (int n = 0; n < 5000; ++n) {
    const Case c = RandomCase(rng);
    if (c.first == c.second) continue;
    SCOPED_TRACE(testing::Message()
                 << "case " << n << " stage " << c.stage << " (" << c.first.x << "," << c.first.y
                 << ")-(" << c.second.x << "," << c.second.y << ")");
    Reference ref;
    ref.idx = c.grids.index;
    ref.type = c.grids.kind;
    ref.DefMaxX = c.grids.maxX;
    ref.DefMaxY = c.grids.maxY;
    ref.CardAmount = c.tiles;
    ref.PairIntervalTime = c.interval;
    ref.CurrentRunTime = 42.25f;
    ref.Match(c.first.x, c.first.y, c.second.x, c.second.y, c.stage);

    const board::Move move =
        board::PlanMatch(c.grids, c.first, c.second, c.stage, c.interval, c.tiles);
    CellGrid idx = c.grids.index, kind = c.grids.kind;
    board::ApplyOnGrids(move, idx, kind);
    ASSERT_EQ(idx, ref.idx);
    ASSERT_EQ(kind, ref.type);
    ASSERT_EQ(move.reward.points, ref.CurrentScore);
    ASSERT_EQ(42.25f - move.reward.secondsBack, ref.CurrentRunTime);
    ASSERT_EQ(move.clears, ref.FinalFlag);
    EXPECT_EQ(move.first.held.index, c.grids.index[c.first.x][c.first.y]);
    EXPECT_EQ(move.second.held.kind, c.grids.kind[c.second.x][c.second.y]);
    std::map<int, Cell> slid;
    for (const board::SlideStep& s : move.steps) {
      if (s.arrives.index > 0) slid[s.arrives.index] = s.to;
      const int dx = s.from.x - s.to.x, dy = s.from.y - s.to.y;
      EXPECT_EQ(dx * dx + dy * dy, 1);  // every step is between neighbours
    }
    ASSERT_EQ(slid, ref.slid);

    board::UndoOnGrids(move, idx, kind);
    ASSERT_EQ(idx, c.grids.index);
    ASSERT_EQ(kind, c.grids.kind);
  }
}

// The board applies the record: after a real match through touches, every
// stage way gives the reference's grids, score and clock, and the tiles stand
// renamed after their new cells.
TEST(MoveProperty, BoardMatchesAsTheReferenceOnEveryStage) {
  const board_test::Grid layout = {"A.CD", "E.FG", "H.AJ", "KLMN"};
  for (int stage = 0; stage < 5; ++stage) {
    SCOPED_TRACE(stage);
    board_test::BoardWorld w;
    w.Resume(layout, 0, stage);
    w.WaitReady();
    w.Frames(128);
    MakeCube& b = w.board();
    Reference ref;
    ref.idx = MakeCube::childCubeObjIdx;
    ref.type = MakeCube::childCubeObjType;
    ref.DefMaxX = MakeCube::DefMaxX;
    ref.DefMaxY = MakeCube::DefMaxY;
    ref.CardAmount = PlayScriptState::CardAmount;
    ref.PairIntervalTime = b.PairIntervalTime;
    ref.CurrentRunTime = MenuScriptState::CurrentRunTime;
    ref.CurrentScore = MenuScriptState::CurrentScore;
    w.Touch(1, 1);
    w.Touch(3, 3);
    ref.Match(1, 1, 3, 3, b.SelStep);
    EXPECT_EQ(MakeCube::childCubeObjIdx, ref.idx);
    EXPECT_EQ(MakeCube::childCubeObjType, ref.type);
    EXPECT_EQ(MenuScriptState::CurrentScore, ref.CurrentScore);
    EXPECT_EQ(MenuScriptState::CurrentRunTime, ref.CurrentRunTime);
    EXPECT_EQ(PlayScriptState::CardAmount, ref.CardAmount);
    for (const auto& [j, at] : ref.slid) {
      EXPECT_EQ(MakeCube::childCubeObj[j]->name(), MakeCube::TileName(j, at.x, at.y));
      EXPECT_EQ(b.childCubeObjNewPos[j], b.CellPosition(at.x, at.y));
    }
  }
}

}  // namespace
