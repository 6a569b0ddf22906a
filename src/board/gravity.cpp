// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Gravity shifts: after a match in a shifting stage, the line beyond each
// emptied cell moves one cell towards it. Only the grid and the slide targets
// change here; the slide step moves the objects.
#include "board/link_rule.hpp"
#include "board/make_cube.hpp"

namespace {

size_t At(int i) { return static_cast<size_t>(i); }

}  // namespace

// Cell T takes the contents of its neighbour S (empty cells move along like
// tiles); an arriving tile is renamed after T and sent sliding there.
void MakeCube::ShiftStep(int tx, int ty, int sx, int sy) {
  const int j = childCubeObjIdx[At(sx)][At(sy)];
  childCubeObjIdx[At(tx)][At(ty)] = j;
  childCubeObjType[At(tx)][At(ty)] = childCubeObjType[At(sx)][At(sy)];
  if (j <= 0) return;
  childCubeObjNewPos[At(j)] = CellPosition(tx, ty);
  if (pp::GameObject* tile = childCubeObj[At(j)].Get()) {
    childCubeObjOrgPos[At(j)] = tile->position();
    tile->SetName(TileName(j, tx, ty));
  }
  childCubeObjDistance[At(j)] = pp::Distance(childCubeObjOrgPos[At(j)], childCubeObjNewPos[At(j)]);
  MoveSpeed = 4.0f;
  MoveTime = 0.5f;
  BusyTime = 0.3f;
}

// The loops stop at the border ring, whose cell is the last one read; cells
// beyond it are never touched. The guards keep a cell read from outside the
// board from indexing past the grid.
void MakeCube::ShiftDownLineStartup(int rex, int rey) {
  if (rex < 0 || rex >= board::kGridSize || rey < 0) return;
  for (int y = rey; y < DefMaxY && y + 1 < board::kGridSize; ++y) ShiftStep(rex, y, rex, y + 1);
}

void MakeCube::ShiftUpLineStartup(int rex, int rey) {
  if (rey < 1 || rex < 0 || rex >= board::kGridSize || rey >= board::kGridSize) return;
  for (int y = rey; y >= 1; --y) ShiftStep(rex, y, rex, y - 1);
}

void MakeCube::ShiftLeftLineStartup(int rex, int rey) {
  if (rey < 0 || rey >= board::kGridSize || rex < 0) return;
  for (int x = rex; x < DefMaxX && x + 1 < board::kGridSize; ++x) ShiftStep(x, rey, x + 1, rey);
}

void MakeCube::ShiftRightLineStartup(int rex, int rey) {
  if (rex <= 0 || rey < 0 || rey >= board::kGridSize || rex >= board::kGridSize) return;
  for (int x = rex; x >= 1; --x) ShiftStep(x, rey, x - 1, rey);
}
