// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// One launch of the whole game in-process: the real scenes on the headless backend, the
// prefs store a file in a given directory, driven by lines of the scripted mode. A test
// stores a run, plays a few lines, closes or quits, and launches again on the same file
// (with fresh shared state, as a new process would start).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>

#include "app/script.hpp"
#include "play/play_script.hpp"
#include "scenes/scenes.hpp"
#include "state/prefs_keys.hpp"
#include "support/temp_dir.hpp"
#include "support/test_engine.hpp"

namespace pp::test {

class GameLaunch {
 public:
  explicit GameLaunch(const std::string& dataDir, int width = 720, int height = 1280,
                      std::uint32_t seed = 5)
      : te_(std::make_unique<HeadlessBackend>(width, height), seed, Prefs::OpenFile(dataDir)),
        mode_(te_.engine(), out_, err_) {
    RegisterGameContent(te_.engine());
    te_.world().LoadSceneNow("Start");
  }

  // Runs script lines, one per line; a line that cannot be carried out fails the test.
  void Do(const std::string& lines) {
    std::istringstream in(lines);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      const app::StepResult r = mode_.RunLine(++n, line);
      ASSERT_TRUE(r == app::StepResult::kContinue || r == app::StepResult::kQuit)
          << "`" << line << "`: " << err_.str();
    }
  }
  // The menu is up and takes presses.
  void ToMenu() { Do("until scene == Menu 5\nframes 2"); }

  Engine& engine() { return te_.engine(); }
  World& world() { return te_.world(); }
  Prefs& prefs() { return engine().prefs(); }
  TestEngine& te() { return te_; }
  PlayScript* controller() {
    GameObject* obj = world().Find(play::kController);
    return obj ? obj->GetComponent<PlayScript>() : nullptr;
  }

 private:
  TestEngine te_;
  std::ostringstream out_, err_;
  app::ScriptedMode mode_;
};

// A stored run as the prefs keys hold it; rows as the stored strings (absent rows empty).
struct StoredRun {
  int level = 0, style = 0, step = 0, newStep = 0;
  int score = 0, total = 0, hints = 3, reshuffles = 3;
  std::array<std::string, 16> rows{};
};

inline void Store(Prefs& prefs, const StoredRun& run) {
  prefs.SetInt(keys::RdProgressCleanFlag, 2);
  prefs.SetInt(keys::SelNewStep, run.newStep);
  prefs.SetInt(keys::RdLevel, run.level);
  prefs.SetInt(keys::RdStyle, run.style);
  prefs.SetInt(keys::RdStep, run.step);
  prefs.SetInt(keys::RdScore, run.score);
  prefs.SetInt(keys::RdTotal, run.total);
  prefs.SetInt(keys::RdHint, run.hints);
  prefs.SetInt(keys::RdReshuffle, run.reshuffles);
  for (int y = 0; y < 16; ++y) {
    const std::string& row = run.rows[static_cast<size_t>(y)];
    prefs.SetString(keys::RdTabDefBufPrefix + std::to_string(y),
                    row.empty() ? std::string(16, '0') : row);
  }
}

// Every key of the stored progress and the records, as text, for comparing two moments.
inline std::string StoredProgress(const Prefs& prefs) {
  std::string text;
  for (const char* key :
       {keys::RdProgressCleanFlag, keys::SelNewStep, keys::RdLevel, keys::RdStyle, keys::RdStep,
        keys::RdScore, keys::RdTotal, keys::RdHint, keys::RdReshuffle})
    text += std::string(key) + "=" + std::to_string(prefs.GetInt(key)) + " ";
  for (int y = 0; y < 16; ++y)
    text += prefs.GetString(keys::RdTabDefBufPrefix + std::to_string(y)) + " ";
  for (int level = 0; level < 3; ++level)
    text += std::to_string(prefs.GetInt(keys::RecordCountPrefix + std::to_string(level))) + "/" +
            std::to_string(prefs.GetInt(keys::RecordScorePrefix + std::to_string(level))) + " ";
  return text;
}

}  // namespace pp::test
