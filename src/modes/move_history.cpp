// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "modes/move_history.hpp"

#include <cstddef>

namespace modes {

namespace {

using board::At;

void Write(board::Grids& g, board::Cell c, board::CellContents v) {
  g.index[At(c.x)][At(c.y)] = v.index;
  g.kind[At(c.x)][At(c.y)] = v.kind;
}

}  // namespace

std::vector<CellChange> ChangesOf(const board::Grids& before, const board::Grids& after) {
  std::vector<CellChange> changes;
  for (int x = 0; x < board::kGridSize; ++x)
    for (int y = 0; y < board::kGridSize; ++y) {
      const board::CellContents b{before.index[At(x)][At(y)], before.kind[At(x)][At(y)]};
      const board::CellContents a{after.index[At(x)][At(y)], after.kind[At(x)][At(y)]};
      if (!(a == b)) changes.push_back({{x, y}, b, a});
    }
  return changes;
}

void Forward(const Play& play, board::Grids& grids) {
  if (play.match) board::ApplyOnGrids(play.move, grids.index, grids.kind);
  for (const CellChange& c : play.redeal) Write(grids, c.cell, c.after);
}

void Backward(const Play& play, board::Grids& grids) {
  for (const CellChange& c : play.redeal) Write(grids, c.cell, c.before);
  if (play.match) board::UndoOnGrids(play.move, grids.index, grids.kind);
}

void MoveHistory::Add(Play play) {
  done_.push_back(std::move(play));
  undone_.clear();
}

void MoveHistory::AddRedeal(const board::Grids& before, const board::Grids& after, bool asked) {
  std::vector<CellChange> changes = ChangesOf(before, after);
  if (!asked && !done_.empty() && done_.back().match && done_.back().redeal.empty()) {
    done_.back().redeal = std::move(changes);
    return;
  }
  Play play;
  play.redeal = std::move(changes);
  Add(std::move(play));
}

const Play& MoveHistory::Undo() {
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  return undone_.back();
}

const Play& MoveHistory::Redo() {
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return done_.back();
}

}  // namespace modes
