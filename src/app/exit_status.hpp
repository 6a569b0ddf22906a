// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The exit statuses of pairpath, in one list (the README gives it to players).
#pragma once

#include "app/script.hpp"
#include "platform/prefs.hpp"

namespace app {

inline constexpr int kExitOk = 0;
// The game could not start, or not do what the command line asked: no
// display, the data directory in use by another copy, no usable font, a
// window or a screenshot that cannot be made.
inline constexpr int kExitCannotStart = 1;
// A bad command line, or a script that cannot be read (see also script.hpp).
inline constexpr int kExitBadInput = kScriptMalformed;
inline constexpr int kExitScriptFailed = kScriptFailed;
// Self-play found a broken invariant.
inline constexpr int kExitInvariantBroken = 4;
// Progress made in this session could not be saved.
inline constexpr int kExitUnsaved = pp::kExitUnsavedProgress;
// What the game was asked to print (the scripted mode's dumps, the text of
// --help or --version) could not be written: a closed pipe, a full disk.
inline constexpr int kExitOutputLost = kScriptOutputLost;

}  // namespace app
