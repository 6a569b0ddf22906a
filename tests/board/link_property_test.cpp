// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's link search, its quick yes/no test and its pair count against
// the literal search of link_reference.hpp, over many random boards of every
// size and fill.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/link_reference.hpp"
#include "board/link_rule.hpp"

namespace {

using board::Cell;
using board::CellGrid;

struct Board {
  int cols, rows;  // tiles; walks run over 0..cols+1, 0..rows+1
  CellGrid idx{};
  CellGrid kind{};
  int maxX() const { return cols + 1; }
  int maxY() const { return rows + 1; }
};

// Tiles stand in 1..cols, 1..rows; empty cells are 0 or -1 (never dealt, or
// removed), both must read as empty.
Board RandomBoard(std::mt19937& rng, int cols, int rows, double fill, int kinds) {
  Board b{cols, rows};
  std::uniform_real_distribution<double> coin(0, 1);
  std::uniform_int_distribution<int> kindOf(1, kinds);
  int next = 1;
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= cols; ++x) {
      if (coin(rng) < fill) {
        b.idx[x][y] = next++;
        b.kind[x][y] = kindOf(rng);
      } else {
        b.idx[x][y] = coin(rng) < 0.5 ? 0 : -1;
      }
    }
  }
  return b;
}

void ExpectSame(const board::LinkResult& got, const board::LinkResult& want, Cell f, Cell t) {
  SCOPED_TRACE(testing::Message() << "F=(" << f.x << "," << f.y << ") T=(" << t.x << "," << t.y
                                  << ")");
  ASSERT_EQ(got.code, want.code);
  ASSERT_EQ(got.hasInnerPoints, want.hasInnerPoints);
  if (want.hasInnerPoints) {
    ASSERT_EQ(got.p, want.p);
    ASSERT_EQ(got.q, want.q);
  }
}

// The sizes the game deals plus odd small and large ones.
const std::vector<std::pair<int, int>> kSizes = {{8, 8},   {12, 10}, {12, 11}, {10, 11}, {1, 1},
                                                 {1, 6},   {6, 1},   {2, 2},   {3, 7},   {5, 4},
                                                 {16, 16}, {20, 9},  {30, 40}, {47, 47}};
const std::vector<double> kFills = {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0};

TEST(LinkRuleProperty, SearchGivesTheLiteralResultAndInnerPoints) {
  std::mt19937 rng(20240601);
  for (const auto& [cols, rows] : kSizes) {
    for (double fill : kFills) {
      for (int round = 0; round < 6; ++round) {
        const Board b = RandomBoard(rng, cols, rows, fill, 3);
        const board::EmptyCells cells(b.idx, b.maxX(), b.maxY());
        // Any two cells of the grid near the board, occupied or not, the
        // same cell twice and cells beyond the ring included.
        std::uniform_int_distribution<int> xs(0, std::min(b.maxX() + 2, 49));
        std::uniform_int_distribution<int> ys(0, std::min(b.maxY() + 2, 49));
        for (int i = 0; i < 150; ++i) {
          const Cell f{xs(rng), ys(rng)}, t = i % 25 == 0 ? f : Cell{xs(rng), ys(rng)};
          ExpectSame(cells.Search(f, t), board::reference::Find(b.idx, b.maxX(), b.maxY(), f, t), f,
                     t);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(LinkRuleProperty, QuickTestAgreesWithTheSearchForEveryPairOfTiles) {
  std::mt19937 rng(777);
  for (const auto& [cols, rows] : kSizes) {
    if (cols * rows > 300) continue;  // every pair of tiles: keep boards game-sized
    for (double fill : kFills) {
      for (int round = 0; round < 4; ++round) {
        const Board b = RandomBoard(rng, cols, rows, fill, 1);
        const board::EmptyCells cells(b.idx, b.maxX(), b.maxY());
        std::vector<Cell> tiles;
        for (int y = 0; y <= b.maxY(); ++y)
          for (int x = 0; x <= b.maxX(); ++x)
            if (b.idx[x][y] > 0) tiles.push_back({x, y});
        for (const Cell f : tiles) {
          for (const Cell t : tiles) {
            if (f == t) continue;
            const bool want = board::reference::Find(b.idx, b.maxX(), b.maxY(), f, t).code > 0;
            ASSERT_EQ(cells.Linked(f, t), want)
                << "F=(" << f.x << "," << f.y << ") T=(" << t.x << "," << t.y << ")";
          }
        }
      }
    }
  }
}

TEST(LinkRuleProperty, PairCountMatchesTheLiteralGreedyCount) {
  std::mt19937 rng(4242);
  for (const auto& [cols, rows] : kSizes) {
    if (cols * rows > 300) continue;
    for (double fill : kFills) {
      for (int kinds : {1, 2, 5, 17, 34}) {
        for (int round = 0; round < 3; ++round) {
          const Board b = RandomBoard(rng, cols, rows, fill, kinds);
          const board::PairCount got = board::CountPairs(b.idx, b.kind, b.maxX(), b.maxY());
          const board::PairCount want = board::reference::Count(b.idx, b.kind, b.maxX(), b.maxY());
          ASSERT_EQ(got.amount, want.amount) << cols << "x" << rows << " fill " << fill;
          ASSERT_EQ(got.found, want.found);
          ASSERT_EQ(got.first, want.first);
          ASSERT_EQ(got.second, want.second);
          ASSERT_EQ(got.firstKind, want.firstKind);
          ASSERT_EQ(got.secondKind, want.secondKind);
        }
      }
    }
  }
}

// Kinds a damaged stored layout may carry (large, negative) are paired the
// same way as small ones.
TEST(LinkRuleProperty, PairCountHandlesUnusualKinds) {
  std::mt19937 rng(99);
  for (int round = 0; round < 40; ++round) {
    Board b = RandomBoard(rng, 12, 11, 0.6, 4);
    for (int y = 1; y <= 11; ++y)
      for (int x = 1; x <= 12; ++x)
        if (b.kind[x][y] == 4) b.kind[x][y] = round % 2 ? 100000 : -7;
    const board::PairCount got = board::CountPairs(b.idx, b.kind, b.maxX(), b.maxY());
    const board::PairCount want = board::reference::Count(b.idx, b.kind, b.maxX(), b.maxY());
    ASSERT_EQ(got.amount, want.amount);
    ASSERT_EQ(got.first, want.first);
    ASSERT_EQ(got.second, want.second);
    ASSERT_EQ(got.firstKind, want.firstKind);
  }
}

}  // namespace
