// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A fresh engine on the headless backend with a fixed seed, an in-memory prefs
// store and reset shared state; log lines are captured instead of printed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "state/shared_state.hpp"

namespace pp::test {

class TestEngine {
 public:
  explicit TestEngine(int width = 720, int height = 1280, std::string language = "English",
                      std::uint32_t seed = 12345);
  // The same on a given headless backend (a test's own subclass) and, when
  // given, a given prefs store (e.g. a file-backed one).
  explicit TestEngine(std::unique_ptr<HeadlessBackend> backend, std::uint32_t seed = 12345,
                      std::unique_ptr<Prefs> prefs = nullptr);
  ~TestEngine();

  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return *backend_; }
  World& world() { return engine_->world(); }

  // Runs n frames of dt seconds (default 1/60).
  void Frames(int n, float dt = 1.0f / 60.0f);
  // Runs 1/60 s frames for about `seconds`.
  void Seconds(float seconds);

  const std::vector<LogLine>& log() const { return log_; }
  bool Logged(const std::string& text) const;  // an exact line was logged
  void ClearLog() { log_.clear(); }

 private:
  HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::vector<LogLine> log_;
};

}  // namespace pp::test
