// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Undo and redo of relaxed play on the grids, by property: for random boards,
// stages and plays (matches with every gravity slide, reshuffles, and matches
// the board re-dealt after), undoing everything gives back the first board bit
// for bit, and redoing after undoing gives back the same board and score.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "modes/move_history.hpp"

namespace {

using board::Cell;
using board::Grids;

// Tiles in 1..cols, 1..rows of kinds in whole pairs; the ring and the rest 0,
// the cells of the tiles' part that hold none -1 (as a rebuilt board has it).
Grids RandomBoard(std::mt19937& rng, int cols, int rows) {
  Grids g;
  g.maxX = cols + 1;
  g.maxY = rows + 1;
  std::vector<int> kinds;
  const int tiles = (cols * rows) / 2 * 2;
  for (int i = 0; i < tiles / 2; ++i) {
    const int k = 1 + static_cast<int>(rng() % 34);
    kinds.push_back(k), kinds.push_back(k);
  }
  std::shuffle(kinds.begin(), kinds.end(), rng);
  int n = 0;
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= cols; ++x) {
      const int b = 1 + (y - 1) * cols + (x - 1);
      if (n < tiles && rng() % 8 != 0) {
        g.index[x][y] = b;
        g.kind[x][y] = kinds[static_cast<size_t>(n++)];
      } else {
        g.index[x][y] = -1;
      }
    }
  return g;
}

std::vector<Cell> Tiles(const Grids& g) {
  std::vector<Cell> out;
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y)
      if (g.index[x][y] > 0) out.push_back({x, y});
  return out;
}

// A re-deal as the board makes one: the tiles permuted over their cells.
Grids Redealt(std::mt19937& rng, const Grids& g) {
  Grids out = g;
  std::vector<Cell> cells = Tiles(g);
  std::vector<Cell> from = cells;
  std::shuffle(from.begin(), from.end(), rng);
  for (size_t i = 0; i < cells.size(); ++i) {
    out.index[cells[i].x][cells[i].y] = g.index[from[i].x][from[i].y];
    out.kind[cells[i].x][cells[i].y] = g.kind[from[i].x][from[i].y];
  }
  return out;
}

bool Same(const Grids& a, const Grids& b) { return a.index == b.index && a.kind == b.kind; }

struct Played {
  Grids grids;
  int score = 0;
};

TEST(MoveHistory, UndoingEverythingGivesTheFirstBoardAndRedoGivesTheSameBoardAndScore) {
  std::mt19937 rng(424242);
  const std::pair<int, int> sizes[] = {{8, 8}, {12, 10}, {12, 11}, {3, 5}, {1, 6}};
  for (int round = 0; round < 300; ++round) {
    const auto [cols, rows] = sizes[round % 5];
    const int stage = static_cast<int>(rng() % 7);
    SCOPED_TRACE(testing::Message() << "round " << round << " stage " << stage);
    const Grids first = RandomBoard(rng, cols, rows);
    Grids g = first;
    int score = 0;
    modes::MoveHistory h;
    std::vector<Played> after;  // the board and score after each play, in order
    for (int play = 0; play < 40; ++play) {
      std::vector<Cell> tiles = Tiles(g);
      if (tiles.size() < 2) break;
      const bool reshuffle = rng() % 6 == 0;
      if (reshuffle) {
        const Grids next = Redealt(rng, g);
        h.AddRedeal(g, next, true);
        g = next;
      } else {
        const Cell a = tiles[rng() % tiles.size()];
        Cell b = a;
        while (b == a) b = tiles[rng() % tiles.size()];
        const board::Move m = board::PlanMatch(g, a, b, stage, static_cast<float>(rng() % 20) / 10,
                                               static_cast<int>(tiles.size()));
        modes::Play p;
        p.match = true;
        p.move = m;
        p.points = m.reward.points;
        h.Add(p);
        board::ApplyOnGrids(m, g.index, g.kind);
        score += p.points;
        if (rng() % 5 == 0) {  // the board found nothing to link and re-dealt
          const Grids next = Redealt(rng, g);
          h.AddRedeal(g, next, false);
          g = next;
        }
      }
      after.push_back({g, score});
    }
    ASSERT_EQ(h.done(), static_cast<int>(after.size()));

    // Undo one by one: each gives the board before its play.
    for (int i = static_cast<int>(after.size()) - 1; i >= 0; --i) {
      const modes::Play& p = h.Undo();
      modes::Backward(p, g);
      score -= p.points;
      const Played& want = i > 0 ? after[static_cast<size_t>(i - 1)] : Played{first, 0};
      ASSERT_TRUE(Same(g, want.grids)) << "after undoing play " << i;
      ASSERT_EQ(score, want.score);
    }
    ASSERT_TRUE(Same(g, first));
    ASSERT_EQ(g.index, first.index);  // bit for bit, 0 and -1 alike
    ASSERT_FALSE(h.CanUndo());

    // Redo all, with an undo and redo now and then: the same boards and scores.
    for (size_t i = 0; i < after.size(); ++i) {
      const modes::Play& p = h.Redo();
      modes::Forward(p, g);
      score += p.points;
      if (rng() % 3 == 0) {
        const modes::Play& back = h.Undo();
        modes::Backward(back, g);
        score -= back.points;
        const modes::Play& again = h.Redo();
        modes::Forward(again, g);
        score += again.points;
      }
      ASSERT_TRUE(Same(g, after[i].grids)) << "after redoing play " << i;
      ASSERT_EQ(score, after[i].score);
    }
    ASSERT_FALSE(h.CanRedo());
  }
}

// A new play after an undo drops what was undone; the board's own re-deal
// joins the match before it, a reshuffle asked for stands alone.
TEST(MoveHistory, NewPlayDropsTheRedoAndOwnRedealsJoinTheirMatch) {
  std::mt19937 rng(7);
  Grids g = RandomBoard(rng, 8, 8);
  modes::MoveHistory h;
  const std::vector<Cell> tiles = Tiles(g);
  modes::Play p;
  p.match = true;
  p.move = board::PlanMatch(g, tiles[0], tiles[1], 0, 5, 64);
  h.Add(p);
  h.AddRedeal(g, Redealt(rng, g), false);
  EXPECT_EQ(h.done(), 1);
  h.AddRedeal(g, Redealt(rng, g), true);
  EXPECT_EQ(h.done(), 2);
  h.Undo();
  EXPECT_TRUE(h.CanRedo());
  h.Add(p);
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.done(), 2);
}

}  // namespace
