// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Planning a match: the reward, the emptied cells and the gravity slide.
#include "board/move.hpp"

#include <cstddef>

namespace board {

namespace {

CellContents Read(const CellGrid& index, const CellGrid& kind, Cell c) {
  return {index[At(c.x)][At(c.y)], kind[At(c.x)][At(c.y)]};
}

void Write(CellGrid& index, CellGrid& kind, Cell c, CellContents v) {
  index[At(c.x)][At(c.y)] = v.index;
  kind[At(c.x)][At(c.y)] = v.kind;
}

// How a direction walks: the slide carries cells from the higher coordinate
// (Down, Left) or the lower (Up, Right) along a column (Down, Up) or a row.
struct Walk {
  bool alongColumn;
  int from;  // +1: the source is the next cell up the coordinate, -1: down it
};

Walk WalkOf(Slide slide) {
  switch (slide) {
    case Slide::Down:
      return {true, +1};
    case Slide::Up:
      return {true, -1};
    case Slide::Left:
      return {false, +1};
    default:
      return {false, -1};
  }
}

}  // namespace

Slide SlideOfStage(int stage) {
  const int m = stage % 5;
  return m >= 1 && m <= 4 ? static_cast<Slide>(m) : Slide::None;
}

MatchReward RewardFor(float sinceLastMatch) {
  if (sinceLastMatch < 0.3f) return {100, 0.5f};
  if (sinceLastMatch < 0.5f) return {50, 0.5f};
  if (sinceLastMatch < 1.0f) return {20, 0};
  return {10, 0};
}

// Towards higher coordinates the walk stops at the ring (maxX or maxY) and
// the grid's last cell; towards lower ones at row or column 0, and a gap in
// row or column 0 moves nothing.
void ShiftLine(Grids& grids, Slide slide, Cell gap, std::vector<SlideStep>& steps) {
  if (slide == Slide::None) return;
  const Walk walk = WalkOf(slide);
  int along = walk.alongColumn ? gap.y : gap.x;
  const int across = walk.alongColumn ? gap.x : gap.y;
  const int ring = walk.alongColumn ? grids.maxY : grids.maxX;
  if (across < 0 || across >= kGridSize) return;
  if (walk.from > 0 ? along < 0 : (along < 1 || along >= kGridSize)) return;
  auto cell = [&](int a) { return walk.alongColumn ? Cell{across, a} : Cell{a, across}; };
  for (; walk.from > 0 ? (along < ring && along + 1 < kGridSize) : along >= 1; along += walk.from) {
    SlideStep s;
    s.to = cell(along);
    s.from = cell(along + walk.from);
    s.arrives = Read(grids.index, grids.kind, s.from);
    s.was = Read(grids.index, grids.kind, s.to);
    Write(grids.index, grids.kind, s.to, s.arrives);
    steps.push_back(s);
  }
}

Move PlanMatch(const Grids& grids, Cell first, Cell second, int stage, float sinceLastMatch,
               int tilesLeft) {
  Move move;
  move.first = {first, Read(grids.index, grids.kind, first)};
  move.second = {second, Read(grids.index, grids.kind, second)};
  move.reward = RewardFor(sinceLastMatch);
  move.clears = tilesLeft - 2 == 0;
  if (move.clears) return move;
  move.slide = SlideOfStage(stage);
  if (move.slide == Slide::None) return move;

  Grids after = grids;
  Write(after.index, after.kind, first, {-1, 0});
  Write(after.index, after.kind, second, {-1, 0});
  // The emptied cell farther against the direction of travel goes first, so
  // the second shift still finds its own cell in place.
  const Walk walk = WalkOf(move.slide);
  const int a0 = walk.alongColumn ? first.y : first.x;
  const int a1 = walk.alongColumn ? second.y : second.x;
  const bool firstGoesFirst = walk.from > 0 ? a0 >= a1 : a0 < a1;
  ShiftLine(after, move.slide, firstGoesFirst ? first : second, move.steps);
  ShiftLine(after, move.slide, firstGoesFirst ? second : first, move.steps);
  return move;
}

void ApplyOnGrids(const Move& move, CellGrid& index, CellGrid& kind) {
  Write(index, kind, move.first.cell, {-1, 0});
  Write(index, kind, move.second.cell, {-1, 0});
  for (const SlideStep& s : move.steps) Write(index, kind, s.to, s.arrives);
}

MoveListeners& Listeners() {
  static MoveListeners listeners;
  return listeners;
}

void UndoOnGrids(const Move& move, CellGrid& index, CellGrid& kind) {
  for (auto s = move.steps.rbegin(); s != move.steps.rend(); ++s) Write(index, kind, s->to, s->was);
  Write(index, kind, move.second.cell, move.second.held);
  Write(index, kind, move.first.cell, move.first.held);
}

}  // namespace board
