// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/pacing.hpp"

#include <algorithm>
#include <cmath>

namespace pp::sdl {

double Pacing::Next(bool quiet, double dueInMs) {
  quietFrames_ = quiet ? quietFrames_ + 1 : 0;
  double pace = std::min(kRestMs, refreshMs_ * std::max(1, quietFrames_));
  // The frame after a foreseen change's time shows it; one before would
  // find nothing to draw.
  if (std::isfinite(dueInMs)) pace = std::min(pace, std::max(dueInMs, 0.0));
  return std::max(pace, refreshMs_);
}

}  // namespace pp::sdl
