// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Less motion, for players who get dizzy: set by the settings beside the
// classic game, read by the board, whose tiles then appear face up without
// turning (on the same clock: only the picture of the turn is left out).
#pragma once

struct MotionState {
  static inline bool ReduceMotion = false;
};
