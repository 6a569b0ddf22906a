// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The real binary in the scripted mode as a child process (seed 5): commands go
// to its stdin, its stdout comes back line by line, and it can be killed at any
// moment.
#pragma once

#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace crash {

// A fresh directory, removed again at the end.
struct TempDir : pp::test::TempDir {
  TempDir() : pp::test::TempDir("pp-crash") {}
};

class GameProcess : public pp::test::ScriptedGame {
 public:
  explicit GameProcess(const std::string& dataDir, const std::vector<std::string>& extra = {})
      : ScriptedGame(dataDir, 5, extra) {}
};

}  // namespace crash
