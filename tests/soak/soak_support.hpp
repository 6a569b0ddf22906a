// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Small helpers of the soak tests: a temporary directory and a run of the real
// binary with its output captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace soak {

// A fresh directory, removed again at the end (named pp-soak-...).
struct TempDir : pp::test::TempDir {
  TempDir() : pp::test::TempDir("pp-soak") {}
};

using Run = pp::test::ProgramRun;

// Runs pairpath with `args` (no input), capturing stdout and stderr.
inline Run RunBinary(const std::vector<std::string>& args) { return pp::test::RunGame(args); }

}  // namespace soak
