// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The game's invariants, checked between two frames: what must hold of the
// board, the play controller, the engine's handles and the log whatever the
// player did. Self-play, the soak tests and the fuzz targets run it after
// every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.hpp"

namespace app {

struct InvariantOptions {
  // The stored progress, if any, was written by the game: every board was
  // dealt by it, so kinds are 1..34 and each comes in pairs, and the counters
  // stay in range. Off for stored progress from outside (fuzzing), where only
  // the structure of the board and the handles are checked.
  bool gameData = true;
  // No error line may be logged apart from the ones the game itself names.
  bool cleanLog = true;
};

// The error lines the game logs on purpose and then goes on.
bool IsExpectedErrorLine(const std::string& text);

class InvariantChecker {
 public:
  explicit InvariantChecker(InvariantOptions options = {});

  // Listens to the engine's log for error lines. Once per engine: again after
  // a restart.
  void Attach(pp::Engine& engine);
  // Checks everything once; returns how many invariants were broken now.
  int Check(pp::Engine& engine);

  std::uint64_t checks() const { return checks_; }
  std::uint64_t broken() const { return broken_; }
  // The first broken invariants, each described in one line.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void Fail(std::string what);
  void Expect(bool ok, const char* what);
  void CheckHandles(pp::Engine& engine);
  void CheckBoard(pp::Engine& engine);
  void CheckPlay(pp::Engine& engine);
  void CheckLog();

  InvariantOptions options_;
  std::shared_ptr<std::vector<std::string>> errorLines_;
  std::uint64_t checks_ = 0;
  std::uint64_t broken_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace app
