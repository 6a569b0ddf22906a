// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// How a deal ended, and the texts made of it: the line "Share" copies and the
// end panel's lines. Pure, for the tests.
#pragma once

#include <string>

#include "modes/active_deal.hpp"

namespace modes {

struct DealResult {
  ModeKind mode = ModeKind::Numbered;
  Pace pace = Pace::Timed;
  int number = 0;
  pp::LocalDate date;
  DealKind kind;
  bool cleared = false;
  int score = 0;
  int secondsLeft = 0;     // timed: whole seconds left at the end
  float secondsTaken = 0;  // relaxed: the time the stage took
  int tilesLeft = 0;
  int hints = 0, reshuffles = 0, undos = 0;
};

// 4210 -> "4,210".
std::string Thousands(int value);
// 192.4 s -> "3:12".
std::string ClockText(float seconds);
// The line a player shares, in English so that every player's line reads
// alike: "Pair Path · 2027-01-04 · Medium · Animal · cleared, 42 s left ·
// 4,210"; a numbered deal names its number ("Pair Path · Deal 1234 · ...").
std::string ShareLine(const DealResult& r);
// The end panel's line about the deal ("Daily deal 2027-01-04", "Deal 1234")
// and the result, translated.
std::string DealTitle(const DealResult& r);
std::string ResultText(const DealResult& r);
// Points for the seconds left of a cleared timed deal: 100 for every 5 s
// beyond the last 5, as the end of a classic run converts them.
int TimeBonus(float secondsLeft);

}  // namespace modes
