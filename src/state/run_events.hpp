// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The moments of a classic run that what stands beside the game counts (its
// statistics): a run started, a stage won, a run won, a run lost. The classic
// game only tells; nobody listening is no error, and a listener changes
// nothing of the run.
#pragma once

#include <functional>

struct RunEvent {
  enum class Kind { kRunStarted, kStageWon, kRunWon, kRunLost };
  Kind kind = Kind::kRunStarted;
  int level = 0;      // difficulty 0..2
  int score = 0;      // kRunWon: the run's total score
  float seconds = 0;  // kStageWon: the stage's time used
};

struct RunEvents {
  static inline std::function<void(const RunEvent&)> Listener;
  static void Tell(const RunEvent& event) {
    if (Listener) Listener(event);
  }
};
