// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The deals of the daily and numbered modes: a board from a number (or a
// date) through a generator of their own, never the game's random source, so
// no other draw changes them and every machine and build deals the same. The
// generator is integers only (SplitMix64), with draws in a fixed order.
//
// Changing anything here changes every deal players know by number or date:
// the tests pin boards of both kinds.
#pragma once

#include <array>
#include <cstdint>

#include "board/link_rule.hpp"
#include "modes/mode_launch.hpp"

namespace modes {

// SplitMix64: one 64-bit state, the same numbers everywhere.
class DealRandom {
 public:
  explicit DealRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // In [0, n) for n > 0 (a modulo of the upper bits; the tiny bias is part of
  // the deals and stays).
  int Below(int n);

 private:
  std::uint64_t state_;
};

// A dealt board: tiles in columns 1..columns and rows 1..rows of `kind`
// (kinds 1..34), every other cell 0.
struct DealBoard {
  int columns = 0;
  int rows = 0;
  board::CellGrid kind{};
  friend bool operator==(const DealBoard&, const DealBoard&) = default;
};

// The board size of a difficulty in these modes: 8 x 8, 12 x 10, 12 x 11
// (sizes the classic game deals, laid out smaller where a screen is narrow).
struct BoardSize {
  int columns, rows;
};
BoardSize DealSize(int level);

// The board of deal `number` at `kind`; and the board of a day's deal.
DealBoard NumberedDeal(int number, DealKind kind);
DealBoard DailyBoard(pp::LocalDate date);

// The set's place in the game's list (the classic SelStyle: 0, 1, 2).
int SetIndex(tile_sets::TileSet set);

// The tile set and difficulty a date gives (DailyDealOf uses it).
DealKind DailyKind(pp::LocalDate date);

}  // namespace modes
