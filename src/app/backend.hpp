// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Picks the backend the command line asks for.
#pragma once

#include <memory>
#include <string>

#include "app/options.hpp"
#include "platform/engine.hpp"

namespace app {

// The headless backend for --headless, else the window. Null, with a line on
// stderr, when the window cannot open (or this build has none).
std::unique_ptr<pp::Backend> MakeBackend(const Options& options);

// A fault that stops the game before it runs: one line on stderr, and, for a
// player at a window (not headless, not a scripted run or a screenshot), the
// same line in a window of its own.
void ReportStartFault(const Options& options, const std::string& line);

}  // namespace app
