// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The deal being played, as the launch functions set it up for the deal
// scene, and the classic run's state set aside meanwhile.
#pragma once

#include "modes/deal_generator.hpp"
#include "modes/mode_launch.hpp"

namespace modes {

// A daily deal or a numbered one (relaxed play deals by number too).
enum class ModeKind { Daily, Numbered };

struct ActiveDeal {
  ModeKind mode = ModeKind::Numbered;
  Pace pace = Pace::Timed;
  int number = 0;      // the deal's number (relaxed play: the number drawn)
  DealKind kind;       // its tile set and difficulty
  pp::LocalDate date;  // the daily deal's day
  DealBoard board;     // the first board
};

// The deal the scene plays; false while none was started in this process.
bool HasActiveDeal();
const ActiveDeal& Active();

// Starts `deal`: sets the classic run's state aside (once, the first time a
// deal starts after classic play), points the shared state the board reads
// at the deal, and loads the deal scene.
void Launch(const ActiveDeal& deal);
// Gives the classic state back and runs the leave handler.
void LeaveDeal();
// "Medium · Animal" and the like: the deal's kind as the HUD names it.
std::string KindText(const DealKind& kind);

}  // namespace modes
