// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The link rule applied to this board's grid (the rule is link_rule.cpp),
// and the inner points of the last link found, for the link line.
#include <algorithm>

#include "board/link_rule.hpp"
#include "board/make_cube.hpp"

namespace {

bool InGrid(int x, int y) {
  return x >= 0 && x < board::kGridSize && y >= 0 && y < board::kGridSize;
}

}  // namespace

// Arguments come y before x and the second cell before the first: F is
// (sel1X, sel1Y), T is (sel2X, sel2Y). 2 = side by side, 1 = linked, 0 = not.
int MakeCube::CaleMatch(int sel2Y, int sel2X, int sel1Y, int sel1X) {
  TrackPosCount = 0;
  if (!InGrid(sel1X, sel1Y) || !InGrid(sel2X, sel2Y)) return 0;
  const board::EmptyCells cells(childCubeObjIdx, DefMaxX, DefMaxY);
  const board::LinkResult r = cells.Search({sel1X, sel1Y}, {sel2X, sel2Y});
  if (r.hasInnerPoints) CaleTrackPoint(r.q.y, r.q.x, r.p.y, r.p.x);
  return r.code;
}

bool MakeCube::CheckCard2Line(int sel2Y, int sel2X, int y1, int x1) {
  if (!InGrid(x1, y1) || !InGrid(sel2X, sel2Y)) return false;
  const board::EmptyCells cells(childCubeObjIdx, DefMaxX, DefMaxY);
  board::Cell q;
  if (!cells.SecondLeg({sel2X, sel2Y}, {x1, y1}, q)) return false;
  CaleTrackPoint(q.y, q.x, y1, x1);
  return true;
}

bool MakeCube::CheckSamedLineX(int y2, int x2, int y1, int x1) {
  if (!InGrid(x1, y1) || !InGrid(x1, y2)) return false;
  for (int r = std::min(y1, y2); r <= std::max(y1, y2); ++r)
    if (childCubeObjIdx[static_cast<size_t>(x1)][static_cast<size_t>(r)] > 0) return false;
  CaleTrackPoint(y2, x2, y1, x1);
  return true;
}

bool MakeCube::CheckSamedLineY(int y2, int x2, int y1, int x1) {
  if (!InGrid(x1, y1) || !InGrid(x2, y1)) return false;
  for (int c = std::min(x1, x2); c <= std::max(x1, x2); ++c)
    if (childCubeObjIdx[static_cast<size_t>(c)][static_cast<size_t>(y1)] > 0) return false;
  CaleTrackPoint(y2, x2, y1, x1);
  return true;
}

void MakeCube::CaleTrackPoint(int y2, int x2, int y1, int x1) {
  TrackPosCount = 2;
  TrackPos0 = CellPosition(x1, y1);
  TrackPos1 = CellPosition(x2, y2);
}

void MakeCube::ClearLocChkTab(int flag) {
  int keep;
  switch (flag) {
    case 1:
      keep = 0;
      break;
    case 2:
      keep = 0xF;
      break;
    case 3:
      keep = 0xFF;
      break;
    default:
      return;
  }
  for (int x = 0; x <= 48; ++x)
    for (int y = 0; y <= 48; ++y) LocChkTab[static_cast<size_t>(x)][static_cast<size_t>(y)] &= keep;
}
