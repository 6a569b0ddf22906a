// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Countdowns: float seconds that a frame step decreases by the frame time and
// that act in the frame they reach 0 or less. Each subtraction rounds, so the
// frame in which a wait has fully passed can leave it a hair above 0 (0.75 s
// less 45 frames of 1/60 s leaves about 1e-6): what is left below the slack is
// taken as nothing, and the countdown reads exactly 0. Each tells the engine
// when it runs out.
#pragma once

namespace pp {

// A tenth of a millisecond: well above the rounding of a few hundred frames,
// far below any frame time.
inline constexpr float kCountdownSlack = 1.0e-4f;

// Tells the engine a countdown has `secondsLeft` to go (see
// Engine::nextTimerDue): a window at rest wakes for the frame it runs out in.
void NoteCountdown(float secondsLeft);

// t -= dt, with a remainder within the slack of 0 made 0.
inline void CountDown(float& t, float dt) {
  t -= dt;
  if (t > 0 && t < kCountdownSlack) t = 0;
  if (t > 0) NoteCountdown(t);
}

}  // namespace pp
