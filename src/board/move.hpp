// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A match as a record. PlanMatch works out everything a match does to the
// board from the grids alone (the two cells and what they held, the points
// and seconds it brings, and every cell the gravity slide rewrites, in
// order); the board applies the record (MakeCube::Match) and draws, sounds
// and slides from it. As the record keeps what each rewritten cell held
// before, it can be undone exactly (UndoOnGrids).
#pragma once

#include <functional>
#include <vector>

#include "board/link_rule.hpp"

namespace board {

// The way a stage's gravity moves tiles; the values are the board's MoveType,
// the stage number mod 5.
enum class Slide { None = 0, Down = 1, Up = 2, Left = 3, Right = 4 };
Slide SlideOfStage(int stage);

// What a cell holds: its object index (above 0 a tile; 0 and -1 are empty,
// and a slide carries either along) and its kind (0 empty).
struct CellContents {
  int index = 0;
  int kind = 0;
  friend bool operator==(const CellContents&, const CellContents&) = default;
};

// One step of a slide: cell `to` takes what `from` held (`arrives`); `was` is
// what `to` held before.
struct SlideStep {
  Cell to;
  Cell from;
  CellContents arrives;
  CellContents was;
  friend bool operator==(const SlideStep&, const SlideStep&) = default;
};

struct MatchedTile {
  Cell cell;
  CellContents held;  // the tile's index and kind, before the match
  friend bool operator==(const MatchedTile&, const MatchedTile&) = default;
};

// The points of a match by the time since the last one: quick successive
// matches score more, and the quickest two give half a second back.
struct MatchReward {
  int points = 10;
  float secondsBack = 0;
  friend bool operator==(const MatchReward&, const MatchReward&) = default;
};
MatchReward RewardFor(float sinceLastMatch);

struct Move {
  MatchedTile first;   // the tile selected first
  MatchedTile second;  // the tile that made the match
  MatchReward reward;
  // The last pair of the board: nothing slides, the stage is cleared.
  bool clears = false;
  Slide slide = Slide::None;
  std::vector<SlideStep> steps;  // in the order they are applied
  friend bool operator==(const Move&, const Move&) = default;
};

// The board a move is planned on: the grids and the bounds of the tiles and
// their ring (as the board's DefMaxX/DefMaxY).
struct Grids {
  CellGrid index{};
  CellGrid kind{};
  int maxX = 0;
  int maxY = 0;
};

// The record of matching the tiles at `first` and `second` (both in the
// 50 x 50 grid) on stage `stage`, `sinceLastMatch` seconds after the last
// match, with `tilesLeft` tiles on the board before it. It does not check
// that the two tiles link; the board has decided that.
Move PlanMatch(const Grids& grids, Cell first, Cell second, int stage, float sinceLastMatch,
               int tilesLeft);

// The steps of shifting the line beyond the emptied cell `gap` one cell
// towards it, as `grids` stand, appended to `steps` and applied to `grids`.
// The line ends at the ring cell, the last one read; a gap whose line would
// leave the grid shifts nothing.
void ShiftLine(Grids& grids, Slide slide, Cell gap, std::vector<SlideStep>& steps);

// The grids after the move, and back before it.
void ApplyOnGrids(const Move& move, CellGrid& index, CellGrid& kind);
void UndoOnGrids(const Move& move, CellGrid& index, CellGrid& kind);

// Who hears of the board's moves as they are made: a way to play that keeps
// them for undo sets these; the classic game leaves them empty.
struct MoveListeners {
  std::function<void(const Move&)> matched;
  // A re-deal (a reshuffle asked for, or the board's own when nothing links),
  // with the grids before and after it.
  std::function<void(const Grids& before, const Grids& after)> redealt;
};
MoveListeners& Listeners();

}  // namespace board
