// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A soak session: the self-playing player on one screen shape, with faults
// mixed in at random frames and the invariants checked after every frame.
// The prefs store is a file, so that a killed and relaunched game (a fresh
// engine and fresh shared state) finds its saved run again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay.hpp"

namespace soak {

enum class Fault {
  kTapEmptyCell,  // a press on a cell without a tile
  kTapTile,       // a press on some tile, not the pair's
  kTapHud,        // a press on a HUD text
  kTapOffBoard,   // a press beside the board, on no button
  kPause,         // pause; the player resumes after a while
  kHomeContinue,  // Home during a stage or from the stage-won dialog, then Continue
  kHomeNewRun,    // Home, then a new run
  kAgain,         // Again from an end dialog
  kGiveUp,        // no more presses in this stage: the time runs out
  kKill,          // the process dies between two frames and is launched again
  kQuit,          // the window is closed (quit hooks run) and the game launched again
  kBackInMenu,    // the back key in the menu quits; the game is launched again
  // A press that changes the scene (Continue, a difficulty, Next, Again, Home) and a
  // quit in the same frame (the window closed) or right after it (before the new
  // scene has started).
  kQuitOnSceneChange,
  kHomeBeforeDeal,  // Home in the first frame of a play scene, before its deal
  // Home or a quit while a won last stage is not recorded yet: in the frame its
  // board empties, or during the time conversion.
  kLeaveClearedLastStage,
  kLeaveInConversion,
  kCount
};
const char* FaultName(Fault fault);

struct SoakConfig {
  int width = 720, height = 1280;
  std::uint32_t seed = 1;
  int stages = 13;  // stages to end (won or lost)
  // The chance, in each frame, of trying a fault that lets the stage go on
  // (a stray press, a pause), and one that breaks it off (Home, a kill, a
  // closed window, giving up).
  float faultRate = 1.0f / 150;
  float breakRate = 1.0f / 2500;
  // When given, runs are left with Home after these numbers of stages in
  // turn (a length of 5 plays the whole run).
  std::vector<int> runLengths;
  // When given, a relaunch may come up at another of these screen shapes.
  std::vector<std::pair<int, int>> relaunchShapes;
  long long maxFrames = 3'000'000;  // a safety net against a game that stops moving
};

struct SoakReport {
  app::AutoplayStats play;
  std::array<int, static_cast<size_t>(Fault::kCount)> faults{};
  int faultsTotal() const;
  std::uint64_t invariantsChecked = 0, invariantsBroken = 0;
  std::vector<std::string> failures;
  int launches = 0;
  int shapeChanges = 0;
  // After every launch: the stored run, if any, can be continued into a stage that can
  // be cleared, and every won run (not killed before its record) wrote its record.
  int storeChecks = 0;
  std::vector<std::string> storeFailures;
  long long frames = 0;
  std::string Describe() const;
};

SoakReport RunSoak(const SoakConfig& config);

}  // namespace soak
