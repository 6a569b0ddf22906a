// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Gravity shifts: after a match in a shifting stage, the line beyond each
// emptied cell moves one cell towards it. The steps are planned from the grids
// (board/move.cpp); here the grid and the slide targets change, and the slide
// step moves the objects.
#include <vector>

#include "board/make_cube.hpp"
#include "board/move.hpp"

namespace {

using board::At;

}  // namespace

// Each step: cell T takes the contents of its neighbour S (empty cells move
// along like tiles); an arriving tile is renamed after T and sent sliding
// there.
void MakeCube::ApplySlide(std::span<const board::SlideStep> steps) {
  for (const board::SlideStep& s : steps) {
    const int j = s.arrives.index;
    childCubeObjIdx[At(s.to.x)][At(s.to.y)] = j;
    childCubeObjType[At(s.to.x)][At(s.to.y)] = s.arrives.kind;
    if (j <= 0) continue;
    childCubeObjNewPos[At(j)] = CellPosition(s.to.x, s.to.y);
    if (pp::GameObject* tile = childCubeObj[At(j)].Get()) {
      childCubeObjOrgPos[At(j)] = tile->position();
      tile->SetName(TileName(j, s.to.x, s.to.y));
    }
    childCubeObjDistance[At(j)] =
        pp::Distance(childCubeObjOrgPos[At(j)], childCubeObjNewPos[At(j)]);
    MoveSpeed = 4.0f;
    MoveTime = 0.5f;
    BusyTime = 0.3f;
  }
}

board::Grids MakeCube::GridsNow() const {
  board::Grids grids;
  grids.index = childCubeObjIdx;
  grids.kind = childCubeObjType;
  grids.maxX = DefMaxX;
  grids.maxY = DefMaxY;
  return grids;
}

void MakeCube::ShiftLineStartup(board::Slide slide, int rex, int rey) {
  board::Grids grids = GridsNow();
  std::vector<board::SlideStep> steps;
  board::ShiftLine(grids, slide, {rex, rey}, steps);
  ApplySlide(steps);
}

void MakeCube::ShiftDownLineStartup(int rex, int rey) {
  ShiftLineStartup(board::Slide::Down, rex, rey);
}

void MakeCube::ShiftUpLineStartup(int rex, int rey) {
  ShiftLineStartup(board::Slide::Up, rex, rey);
}

void MakeCube::ShiftLeftLineStartup(int rex, int rey) {
  ShiftLineStartup(board::Slide::Left, rex, rey);
}

void MakeCube::ShiftRightLineStartup(int rex, int rey) {
  ShiftLineStartup(board::Slide::Right, rex, rey);
}
