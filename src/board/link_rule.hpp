// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The link rule of the board, as plain functions over the occupancy grid: can
// two tiles be joined by at most three straight segments through empty cells,
// and which two inner points does the search report? No engine types here, so
// the rule can be tested and timed on its own.
//
// A cell is empty when its object index is 0 or less. Walks stay inside
// x = 0..maxX and y = 0..maxY: the tiles plus the empty ring around them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace board {

// Same layout as the board's grids: [x][y], column first.
using CellGrid = std::array<std::array<int, 50>, 50>;
inline constexpr int kGridSize = 50;
// A grid's index from a cell coordinate: the grids are indexed by size_t and
// the coordinates are ints.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Result codes: 2 side by side, 1 linked by a path, 0 no link.
struct LinkResult {
  int code = 0;
  bool hasInnerPoints = false;
  Cell p;  // inner point on the first tile's side
  Cell q;  // inner point on the second tile's side
};

// One 64-bit word per row and per column, a bit set for every empty cell
// inside the bounds. Built once per board state; every query after that is a
// handful of bit operations.
class EmptyCells {
 public:
  EmptyCells(const CellGrid& objIdx, int maxX, int maxY);

  int maxX() const { return maxX_; }
  int maxY() const { return maxY_; }
  bool InBounds(Cell c) const { return c.x >= 0 && c.x <= maxX_ && c.y >= 0 && c.y <= maxY_; }
  bool Empty(Cell c) const {
    return InBounds(c) && ((rows_[static_cast<unsigned>(c.y)] >> c.x) & 1u) != 0;
  }
  // Every cell of column x from row y0 to row y1 (either order, both ends
  // included) is empty; likewise for row y from column x0 to x1.
  bool ColumnClear(int x, int y0, int y1) const;
  bool RowClear(int y, int x0, int x1) const;

  // The full search, in its fixed order: the directions of the first tile F
  // in the order +x, -x, +y, -y, each walked outwards; for every cell P of
  // those walks, the walks of the second tile T (+x, -x, +y, -y) up to the
  // cell Q in P's column or row, and the segment P..Q. The first success wins.
  // Both cells must lie in the 50 x 50 grid.
  LinkResult Search(Cell first, Cell second) const;

  // From the inner point p (an empty cell reached from F), can `second` be
  // reached with at most one more turn? On success gives Q, as the search
  // would find it (T's horizontal walks before its vertical ones).
  bool SecondLeg(Cell second, Cell p, Cell& q) const;

  // The same yes/no answer as Search(first, second).code > 0, for two cells
  // that both hold tiles; it only checks whether some path exists.
  bool Linked(Cell first, Cell second) const;

  // The empty cells next to a cell along its row (columns as bits) and its
  // column (rows as bits), the cell itself excluded: how far its walks get.
  struct Runs {
    std::uint64_t row;
    std::uint64_t col;
  };
  Runs RunsOf(Cell c) const { return Runs{RowRun(c), ColumnRun(c)}; }
  // Linked() with the runs of both cells already known (the pair count
  // computes them once per tile).
  bool Linked(Cell first, Runs firstRuns, Cell second, Runs secondRuns) const;

 private:
  // How far each walk from a cell gets: the number of empty cells passed in
  // the directions +x, -x, +y, -y before an occupied cell or the bounds.
  struct Reach {
    int right = 0, left = 0, up = 0, down = 0;
  };
  Reach ReachFrom(Cell c) const;
  std::uint64_t RowRun(Cell c) const;
  std::uint64_t ColumnRun(Cell c) const;

  int maxX_;
  int maxY_;
  std::array<std::uint64_t, kGridSize> rows_{};  // bit x set: (x, y) empty
  std::array<std::uint64_t, kGridSize> cols_{};  // bit y set: (x, y) empty
};

// Convenience for a single search on a grid.
LinkResult FindLink(const CellGrid& objIdx, int maxX, int maxY, Cell first, Cell second);

// The greedy pair count: tiles A in scan order (y = 0..maxY-1, x = 0..maxX-1
// within a row), each paired with its first unpaired partner B of the same
// kind, in the same scan order, that links with it. Every tile is counted at
// most once; the first pair found is remembered for the hint.
struct PairCount {
  int amount = 0;
  bool found = false;
  Cell first{-1, -1};
  Cell second{-1, -1};
  int firstKind = 0;
  int secondKind = 0;
};
PairCount CountPairs(const CellGrid& objIdx, const CellGrid& kinds, int maxX, int maxY);

}  // namespace board
