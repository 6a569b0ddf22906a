// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The codes the shared state holds as plain ints, named. The fields stay ints
// because the dumps, the stored file and the scripts read them as numbers;
// these names keep those values. What each means, and who writes and reads
// it: docs/glossary.md.
#pragma once

// PlayScript::FinalFlag: how the stage stands, the board's and the clock's
// answer to the play controller.
namespace final_flag {
inline constexpr int kRunning = 0;       // being dealt or played
inline constexpr int kBoardCleared = 1;  // the board's last pair went: the stage is won
inline constexpr int kTimeUp = 2;        // the clock ran out first: the stage is lost
constexpr bool IsFinalFlag(int flag) { return flag >= kRunning && flag <= kTimeUp; }
}  // namespace final_flag

// MenuScript::SelLevel (and each behaviour's SelLevel0): the difficulty.
namespace difficulty {
inline constexpr int kEasy = 0;
inline constexpr int kMedium = 1;
inline constexpr int kHard = 2;
inline constexpr int kCount = 3;
constexpr bool IsDifficulty(int level) { return level >= kEasy && level <= kHard; }
}  // namespace difficulty

// MenuScript::SelStep: the stage of a run, counted from 0.
namespace run_stage {
inline constexpr int kCount = 5;
inline constexpr int kLast = kCount - 1;
// The run's last stage; a stored stage beyond it is taken as the last.
constexpr bool IsLast(int step) { return step >= kLast; }
}  // namespace run_stage
