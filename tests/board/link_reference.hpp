// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A plain, literal form of the link search and the greedy pair count, kept
// apart from the game's code: walks cell by cell, no masks, no shortcuts. The
// game's faster forms must give exactly the same answers.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "board/link_rule.hpp"

namespace board::reference {

// Finds a link of at most two turns: Match steps out from the first cell, and each empty cell P it
// meets goes to Card2Line, which steps out from the second cell to a point Q in line with P and
// checks the segment between them. All steps share result, which Match resets; Find wraps one such
// run, and Count calls Find for tiles of equal kind.
struct Search {
  const CellGrid& idx;
  int maxX, maxY;
  LinkResult result;

  bool InBounds(int x, int y) const { return x >= 0 && x <= maxX && y >= 0 && y <= maxY; }
  bool Occupied(int x, int y) const {
    return idx[static_cast<unsigned>(x)][static_cast<unsigned>(y)] > 0;
  }

  // The second point is passed first, y before x; p is the turn on the first cell's side, q the
  // one on the second's.
  void TrackPoint(int y2, int x2, int y1, int x1) {
    result.hasInnerPoints = true;
    result.p = Cell{x1, y1};
    result.q = Cell{x2, y2};
  }

  bool SamedLineX(int y2, int x2, int y1, int x1) {
    for (int r = std::min(y1, y2); r <= std::max(y1, y2); ++r)
      if (Occupied(x1, r)) return false;
    TrackPoint(y2, x2, y1, x1);
    return true;
  }

  bool SamedLineY(int y2, int x2, int y1, int x1) {
    for (int c = std::min(x1, x2); c <= std::max(x1, x2); ++c)
      if (Occupied(c, y1)) return false;
    TrackPoint(y2, x2, y1, x1);
    return true;
  }

  bool Card2Line(int sel2Y, int sel2X, int y1, int x1) {
    static constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
    for (int e = 0; e < 4; ++e) {
      for (int cx = sel2X + kDx[e], cy = sel2Y + kDy[e]; InBounds(cx, cy) && !Occupied(cx, cy);
           cx += kDx[e], cy += kDy[e]) {
        // With T = (5, 4) and P = (3, 2), the -x walk reaches Q = (3, 4), then column 3 must be
        // empty from row 2 to 4.
        if (e < 2 && cx == x1 && SamedLineX(sel2Y, x1, y1, x1)) return true;
        if (e >= 2 && cy == y1 && SamedLineY(y1, sel2X, y1, x1)) return true;
      }
    }
    return false;
  }

  int Match(int sel2Y, int sel2X, int sel1Y, int sel1X) {
    result = LinkResult{};
    // Diagonal neighbours sum to 2, so they go through the search.
    if (std::abs(sel2Y - sel1Y) + std::abs(sel2X - sel1X) == 1) return result.code = 2;
    static constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
    // The order +x, -x, +y, -y, nearest cell first, decides which of several links is reported.
    for (int d = 0; d < 4; ++d) {
      for (int cx = sel1X + kDx[d], cy = sel1Y + kDy[d]; InBounds(cx, cy);
           cx += kDx[d], cy += kDy[d]) {
        if (cx == sel2X && cy == sel2Y) return result.code = 1;
        if (Occupied(cx, cy)) break;
        if (Card2Line(sel2Y, sel2X, cy, cx)) return result.code = 1;
      }
    }
    result.hasInnerPoints = false;
    return result.code = 0;
  }
};

inline LinkResult Find(const CellGrid& idx, int maxX, int maxY, Cell first, Cell second) {
  Search s{idx, maxX, maxY, {}};
  s.Match(second.y, second.x, first.y, first.x);
  return s.result;
}

inline PairCount Count(const CellGrid& idx, const CellGrid& kinds, int maxX, int maxY) {
  bool flag[kGridSize][kGridSize] = {};
  PairCount r;
  auto occupied = [&](int x, int y) {
    return idx[static_cast<unsigned>(x)][static_cast<unsigned>(y)] > 0;
  };
  auto kind = [&](int x, int y) {
    return kinds[static_cast<unsigned>(x)][static_cast<unsigned>(y)];
  };
  // Tiles in row maxY or column maxX are not counted, though links may run through there.
  for (int ay = 0; ay < maxY; ++ay) {
    for (int ax = 0; ax < maxX; ++ax) {
      if (!occupied(ax, ay)) continue;
      for (int by = 0; by < maxY; ++by) {
        for (int bx = 0; bx < maxX; ++bx) {
          if (bx == ax && by == ay) continue;
          // The flags are read again for each b, so three equal tiles in a row give amount 1. idx
          // is not changed, so paired tiles still block later links.
          if (!occupied(bx, by) || flag[ax][ay] || flag[bx][by]) continue;
          if (kind(ax, ay) != kind(bx, by)) continue;
          if (Find(idx, maxX, maxY, Cell{ax, ay}, Cell{bx, by}).code <= 0) continue;
          flag[ax][ay] = flag[bx][by] = true;
          ++r.amount;
          if (!r.found) {
            r.found = true;
            r.first = Cell{ax, ay};
            r.second = Cell{bx, by};
            r.firstKind = kind(ax, ay);
            r.secondKind = kind(bx, by);
          }
        }
      }
    }
  }
  return r;
}

}  // namespace board::reference
