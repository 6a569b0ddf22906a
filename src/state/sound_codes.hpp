// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The sound a play step asks the board to play in its next frame, in
// PlayScriptState::PlayAudioIndex (the board plays it and clears the code).
#pragma once

namespace sound_codes {
inline constexpr int kNothing = 0;   // played, or nothing asked
inline constexpr int kGameOver = 2;  // the time is up
inline constexpr int kStageWon = 3;  // a stage or the run is won
inline constexpr int kPrize = 4;     // a bonus card gave its prize
}  // namespace sound_codes
