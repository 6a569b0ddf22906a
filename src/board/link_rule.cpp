// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "board/link_rule.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

namespace board {

namespace {

// Bits lo..hi (both included) of a word; lo <= hi < 64.
std::uint64_t BitRange(int lo, int hi) {
  const int n = hi - lo + 1;
  const std::uint64_t ones = n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  return ones << lo;
}

// `n` bits ending just below bit `pos` (pos - n .. pos - 1).
std::uint64_t BitsBelow(int pos, int n) { return n == 0 ? 0 : BitRange(pos - n, pos - 1); }
// `n` bits starting just above bit `pos` (pos + 1 .. pos + n).
std::uint64_t BitsAbove(int pos, int n) { return n == 0 ? 0 : BitRange(pos + 1, pos + n); }

// Number of set bits directly above bit `pos`, and directly below it.
int RunAbove(std::uint64_t word, int pos) {
  return pos >= 63 ? 0 : std::countr_one(word >> (pos + 1));
}
int RunBelow(std::uint64_t word, int pos) {
  return pos <= 0 ? 0 : std::countl_one(word << (64 - pos));
}

bool Bit(std::uint64_t word, int pos) { return pos >= 0 && pos < 64 && ((word >> pos) & 1u) != 0; }

[[maybe_unused]] bool InGrid(Cell c) {
  return c.x >= 0 && c.x < kGridSize && c.y >= 0 && c.y < kGridSize;
}

}  // namespace

EmptyCells::EmptyCells(const CellGrid& objIdx, int maxX, int maxY) : maxX_(maxX), maxY_(maxY) {
  assert(maxX >= 0 && maxX < kGridSize && maxY >= 0 && maxY < kGridSize);
  for (int x = 0; x <= maxX; ++x) {
    const auto& column = objIdx[static_cast<unsigned>(x)];
    std::uint64_t colBits = 0;
    for (int y = 0; y <= maxY; ++y) {
      if (column[static_cast<unsigned>(y)] <= 0) {
        colBits |= std::uint64_t{1} << y;
        rows_[static_cast<unsigned>(y)] |= std::uint64_t{1} << x;
      }
    }
    cols_[static_cast<unsigned>(x)] = colBits;
  }
}

bool EmptyCells::ColumnClear(int x, int y0, int y1) const {
  const int lo = std::min(y0, y1), hi = std::max(y0, y1);
  if (x < 0 || x > maxX_ || lo < 0 || hi > maxY_) return false;
  const std::uint64_t need = BitRange(lo, hi);
  return (cols_[static_cast<unsigned>(x)] & need) == need;
}

bool EmptyCells::RowClear(int y, int x0, int x1) const {
  const int lo = std::min(x0, x1), hi = std::max(x0, x1);
  if (y < 0 || y > maxY_ || lo < 0 || hi > maxX_) return false;
  const std::uint64_t need = BitRange(lo, hi);
  return (rows_[static_cast<unsigned>(y)] & need) == need;
}

// Rows and columns outside the bounds have no bits, so a walk that starts
// outside them (or would leave them at once) reaches nothing.
EmptyCells::Reach EmptyCells::ReachFrom(Cell c) const {
  const std::uint64_t row = rows_[static_cast<unsigned>(c.y)];
  const std::uint64_t col = cols_[static_cast<unsigned>(c.x)];
  return Reach{RunAbove(row, c.x), RunBelow(row, c.x), RunAbove(col, c.y), RunBelow(col, c.y)};
}

std::uint64_t EmptyCells::RowRun(Cell c) const {
  const std::uint64_t row = rows_[static_cast<unsigned>(c.y)];
  return BitsAbove(c.x, RunAbove(row, c.x)) | BitsBelow(c.x, RunBelow(row, c.x));
}

std::uint64_t EmptyCells::ColumnRun(Cell c) const {
  const std::uint64_t col = cols_[static_cast<unsigned>(c.x)];
  return BitsAbove(c.y, RunAbove(col, c.y)) | BitsBelow(c.y, RunBelow(col, c.y));
}

bool EmptyCells::SecondLeg(Cell second, Cell p, Cell& q) const {
  const Reach r = ReachFrom(second);
  // T's +x or -x walk meets P's column at (p.x, T.y); the segment is column p.x.
  if (p.x != second.x) {
    const int dist = p.x - second.x;
    const bool met = dist > 0 ? dist <= r.right : -dist <= r.left;
    if (met && ColumnClear(p.x, p.y, second.y)) {
      q = Cell{p.x, second.y};
      return true;
    }
  }
  // T's +y or -y walk meets P's row at (T.x, p.y); the segment is row p.y.
  if (p.y != second.y) {
    const int dist = p.y - second.y;
    const bool met = dist > 0 ? dist <= r.up : -dist <= r.down;
    if (met && RowClear(p.y, p.x, second.x)) {
      q = Cell{second.x, p.y};
      return true;
    }
  }
  return false;
}

LinkResult EmptyCells::Search(Cell first, Cell second) const {
  assert(InGrid(first) && InGrid(second));
  if (std::abs(second.y - first.y) + std::abs(second.x - first.x) == 1)
    return LinkResult{2, false, {}, {}};
  static constexpr Cell kDirections[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const Cell d : kDirections) {
    for (Cell c{first.x + d.x, first.y + d.y}; InBounds(c); c.x += d.x, c.y += d.y) {
      if (c == second) return LinkResult{1, false, {}, {}};
      if (!Empty(c)) break;
      Cell q;
      if (SecondLeg(second, c, q)) return LinkResult{1, true, c, q};
    }
  }
  return LinkResult{};
}

// With both cells holding tiles, no walk passes either of them, and the
// search's successes fall into four shapes; each is one test of masks:
//   both walks horizontal: a column reached by both whose cells between the
//     two rows are all empty;
//   both vertical: likewise a row;
//   one of each: the corner cell in F's column and T's row, or in F's row and
//     T's column, reached by both walks.
// A straight line between the two is the first of these with the column next
// to F. Adjacent cells are linked by definition.
bool EmptyCells::Linked(Cell first, Cell second) const {
  assert(InGrid(first) && InGrid(second));
  return Linked(first, RunsOf(first), second, RunsOf(second));
}

bool EmptyCells::Linked(Cell first, Runs fr, Cell second, Runs sr) const {
  if (std::abs(second.y - first.y) + std::abs(second.x - first.x) == 1) return true;
  if (Bit(fr.col, second.y) && Bit(sr.row, first.x)) return true;
  if (Bit(fr.row, second.x) && Bit(sr.col, first.y)) return true;
  if (const std::uint64_t both = fr.row & sr.row) {
    std::uint64_t clearColumns = both;
    const int lo = std::min(first.y, second.y), hi = std::max(first.y, second.y);
    for (int y = lo; y <= hi && clearColumns; ++y) clearColumns &= rows_[static_cast<unsigned>(y)];
    if (clearColumns) return true;
  }
  if (const std::uint64_t both = fr.col & sr.col) {
    std::uint64_t clearRows = both;
    const int lo = std::min(first.x, second.x), hi = std::max(first.x, second.x);
    for (int x = lo; x <= hi && clearRows; ++x) clearRows &= cols_[static_cast<unsigned>(x)];
    if (clearRows) return true;
  }
  return false;
}

LinkResult FindLink(const CellGrid& objIdx, int maxX, int maxY, Cell first, Cell second) {
  return EmptyCells(objIdx, maxX, maxY).Search(first, second);
}

PairCount CountPairs(const CellGrid& objIdx, const CellGrid& kinds, int maxX, int maxY) {
  const EmptyCells cells(objIdx, maxX, maxY);
  constexpr int kMaxTiles = kGridSize * kGridSize;
  constexpr int kKindBuckets = 256;

  // The tiles in scan order. A plain struct left uninitialised on purpose:
  // only the first n entries are ever read, and clearing 2,500 slots would
  // cost more than the whole count on a real board.
  struct Tile {
    int x, y, kind;
    int next;  // next tile of the same kind in scan order, or -1
    bool paired;
    EmptyCells::Runs runs;
  };
  Tile tiles[kMaxTiles];
  int n = 0;
  bool smallKinds = true;
  for (int y = 0; y < maxY; ++y) {
    for (int x = 0; x < maxX; ++x) {
      if (objIdx[static_cast<unsigned>(x)][static_cast<unsigned>(y)] <= 0) continue;
      const int k = kinds[static_cast<unsigned>(x)][static_cast<unsigned>(y)];
      tiles[n] = Tile{x, y, k, -1, false, cells.RunsOf(Cell{x, y})};
      smallKinds = smallKinds && k >= 0 && k < kKindBuckets;
      ++n;
    }
  }

  // Chains of equal kinds, each in scan order. Kinds from a deal are small;
  // anything else (a damaged stored layout) takes the slow way.
  int head[kKindBuckets];
  if (smallKinds) {
    int tail[kKindBuckets];
    std::fill(head, head + kKindBuckets, -1);
    for (int i = 0; i < n; ++i) {
      const int k = tiles[i].kind;
      if (head[k] < 0)
        head[k] = i;
      else
        tiles[tail[k]].next = i;
      tail[k] = i;
    }
  } else {
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (tiles[j].kind == tiles[i].kind) {
          tiles[i].next = j;
          break;
        }
      }
    }
  }

  PairCount result;
  for (int a = 0; a < n; ++a) {
    Tile& ta = tiles[a];
    if (ta.paired) continue;
    int b = 0;
    if (smallKinds) {
      b = head[ta.kind];
    } else {
      while (tiles[b].kind != ta.kind) ++b;  // the first tile of a's kind
    }
    for (; b >= 0; b = tiles[b].next) {
      Tile& tb = tiles[b];
      if (b == a || tb.paired) continue;
      const Cell ca{ta.x, ta.y}, cb{tb.x, tb.y};
      if (!cells.Linked(ca, ta.runs, cb, tb.runs)) continue;
      ta.paired = tb.paired = true;
      if (!result.found) {
        result.found = true;
        result.first = ca;
        result.second = cb;
        result.firstKind = ta.kind;
        result.secondKind = tb.kind;
      }
      ++result.amount;
      break;
    }
  }
  return result;
}

}  // namespace board
