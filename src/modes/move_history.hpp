// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The plays of a relaxed stage, for undo and redo without limit: each match
// as the board's own record of it (board/move.hpp), each re-deal as the cells
// it changed. A match after which the board re-dealt by itself (nothing left
// to link) is one play with that re-deal, so an undo never lands on a stuck
// board. Undoing a play gives back the grids before it bit for bit; redoing
// it the grids after it.
#pragma once

#include <vector>

#include "board/move.hpp"

namespace modes {

struct CellChange {
  board::Cell cell;
  board::CellContents before;
  board::CellContents after;
};

struct Play {
  bool match = false;              // a match (else a reshuffle asked for)
  board::Move move;                // the match
  std::vector<CellChange> redeal;  // the reshuffle, or the match's own re-deal
  int points = 0;                  // what the play added to the score
};

// The cells a re-deal changed, from the grids before and after it.
std::vector<CellChange> ChangesOf(const board::Grids& before, const board::Grids& after);
// A play's effect on grids, forwards and backwards.
void Forward(const Play& play, board::Grids& grids);
void Backward(const Play& play, board::Grids& grids);

class MoveHistory {
 public:
  // A new play: the plays undone before it can no longer be redone.
  void Add(Play play);
  // The board re-dealt: a reshuffle asked for is a play of its own; the
  // board's own re-deal belongs to the match before it.
  void AddRedeal(const board::Grids& before, const board::Grids& after, bool asked);
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // The play undone or redone (the last done; the last undone), moved over.
  const Play& Undo();
  const Play& Redo();
  int done() const { return static_cast<int>(done_.size()); }
  int undone() const { return static_cast<int>(undone_.size()); }

 private:
  std::vector<Play> done_;
  std::vector<Play> undone_;
};

}  // namespace modes
