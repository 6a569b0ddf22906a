// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "support/test_engine.hpp"

#include <cmath>

namespace pp::test {

TestEngine::TestEngine(int width, int height, std::string language, std::uint32_t seed)
    : TestEngine(std::make_unique<HeadlessBackend>(width, height, std::move(language)), seed) {}

TestEngine::TestEngine(std::unique_ptr<HeadlessBackend> backend, std::uint32_t seed,
                       std::unique_ptr<Prefs> prefs) {
  ResetSharedState();
  SetGlyphAdvance(nullptr);  // the fixed headless metrics
  // Taken before the move below, which leaves backend empty.
  backend_ = backend.get();
  engine_ = std::make_unique<Engine>(std::move(backend),
                                     prefs ? std::move(prefs) : std::make_unique<Prefs>(), seed);
  engine_->SetLogToStderr(false);
  engine_->AddLogSink([this](const LogLine& line) { log_.push_back(line); });
}

// The log sink writes to log_ through this, so the engine goes while log_ still exists.
TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::Frames(int n, float dt) {
  backend_->SetFrameTime(dt);
  for (int i = 0; i < n; ++i) engine_->RunFrame();
}

// 0.5 seconds gives 30 frames, 0.51 (30.6 frames) rounds up to 31, and 0 gives none.
void TestEngine::Seconds(float seconds) {
  // The slack keeps float error (0.1 * 60 = 6.0000002) from adding a frame.
  const int n = static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-4));
  Frames(n, 1.0f / 60.0f);
}

bool TestEngine::Logged(const std::string& text) const {
  for (const LogLine& line : log_)
    if (line.text == text) return true;
  return false;
}

}  // namespace pp::test
