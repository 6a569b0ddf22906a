// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// When the window's next frame starts. While frames change nothing on screen
// they come less often, a refresh later for every such frame in a row, down
// to ten a second: a menu or dialog at rest costs next to nothing. A frame
// whose only change was one foreseen (the windmill's fan taking its next
// half-degree step) counts as such a frame, and a wait ends when the next
// foreseen change, or the game's next countdown, is due: a stage at rest is
// woken for its fan's steps and its timers, and what the game starts on a
// timer is on time. Any input wakes the loop at once (the caller waits for
// events), so a press is answered as soon as ever.
#pragma once

namespace pp::sdl {

class Pacing {
 public:
  // Frames at rest come at least this often.
  static constexpr double kRestMs = 100;

  explicit Pacing(double refreshMs) : refreshMs_(refreshMs) {}
  void SetRefresh(double refreshMs) { refreshMs_ = refreshMs; }

  // After a frame: `quiet` when it changed nothing on screen and waited for
  // nothing, or changed only what was due to change; `dueInMs`, how long
  // after the frame's start the picture next changes by itself or a timer
  // of the game runs out (infinity when neither is foreseen). Returns how long after the frame's
  // start the next one is due (never sooner than a refresh after it: the caller keeps to the
  // display's pace).
  double Next(bool quiet, double dueInMs);

  int quietFrames() const { return quietFrames_; }

 private:
  double refreshMs_;
  int quietFrames_ = 0;  // in a row
};

}  // namespace pp::sdl
