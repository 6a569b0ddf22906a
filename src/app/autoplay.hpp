// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Self-play: a player made of code. Between two frames it looks at the game
// (the menu's page, the play controller's step, the board's remembered
// linkable pair, the bonus cards) and answers with the input a person would
// give in the next frame: a press at the screen point of a cell, a card or a
// button, through the engine's injected input. It never calls the game's
// methods, so everything it does goes through the touch ray, the button
// hit test and the guards a player meets.
//
// The same player drives `pairpath --autoplay` and the soak tests, which mix
// their own faults in between its presses.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "state/phases.hpp"
#include "state/tile_sets.hpp"

namespace app {

struct AutoplayConfig {
  std::uint32_t seed = 1;
  // Runs to finish (won or lost) before Finished(); 0 plays on for ever.
  int runs = 0;
  // Per stage: the chance of using one hint, and one reshuffle, at some point.
  float hintChance = 0.3f;
  float reshuffleChance = 0.2f;
  // At the end of a run: the chance of Again rather than Home and a new choice.
  float againChance = 0.25f;
};

struct AutoplayStats {
  int runsWon = 0, runsLost = 0;
  int stagesPlayed = 0;  // stages whose clock started
  int stagesWon = 0, stagesLost = 0;
  int pairsMatched = 0;
  // Pairs the board counted as linkable but refused when both were tapped.
  // Always 0 unless the pair count and the match disagree.
  int pairsRefused = 0;
  int hints = 0, reshuffles = 0, cardsTurned = 0;
  int presses = 0;  // every press the player gave
  // Stages played by tile set and by difficulty.
  std::array<int, tile_sets::kCount> stagesByStyle{};
  std::array<int, difficulty::kCount> stagesByLevel{};
  int runsFinished() const { return runsWon + runsLost; }
  int stagesEnded() const { return stagesWon + stagesLost; }
};

// One line: "3 runs (2 won, 1 lost), 12 stages played (11 won, 1 lost), ...".
std::string DescribeStats(const AutoplayStats& stats);

class AutoPlayer {
 public:
  explicit AutoPlayer(AutoplayConfig config);

  // Looks at the game before a frame and injects at most one press for it.
  // Returns true when it pressed something.
  bool BeforeFrame(pp::Engine& engine);
  // Looks at the outcome of the frame just run: counts stages, pairs, cards.
  void AfterFrame(pp::Engine& engine);

  // ---- what a harness can ask of the player ---------------------------------
  // Someone else gave input in the last frame: outcomes of this player's own
  // last press can no longer be told apart.
  void NoteOutsideInput();
  // The engine was torn down and built again (a restart): forget the scene.
  void OnEngineRestart();
  // At the next visit of the menu, press Continue if it is offered.
  void PreferContinue() { preferContinue_ = true; }
  // At the next visit of the menu, start a new run (of the next tile set and
  // difficulty in turn) even if Continue is offered.
  void PreferNewRun() {
    preferContinue_ = false;
    ++choice_;
  }
  // Gives no input for the next `frames` frames.
  void Hold(int frames) { holdFrames_ = frames; }
  // Stops playing the current stage: the time runs out and the stage is lost.
  void HoldUntilStageEnds() { holdStage_ = true; }
  // Whether the player is only waiting for the time of the stage to run out.
  bool WaitingForTimeUp() const { return holdStage_; }

  bool Finished() const { return config_.runs > 0 && stats_.runsFinished() >= config_.runs; }
  const AutoplayStats& stats() const { return stats_; }

 private:
  // A small generator of our own, so that the game's random sequence is left alone.
  std::uint32_t Next();
  bool Chance(float p);
  int Below(int n);

  bool Press(pp::Engine& engine, pp::Vec2 screenPointYUp);
  bool PressButton(pp::Engine& engine, const char* path);
  bool PlayMenu(pp::Engine& engine);
  bool PlayStage(pp::Engine& engine);
  bool PlayEnding(pp::Engine& engine);
  void NewStagePlan(int tiles);

  AutoplayConfig config_;
  AutoplayStats stats_;
  std::uint64_t rng_;

  // The run chosen in the menu: style and level of run number `choice_`.
  int choice_ = 0;
  bool preferContinue_ = false;
  int holdFrames_ = 0;
  bool holdStage_ = false;

  // What the player knows of the play scene it is in.
  struct Scene {
    pp::ObjectRef controller;
    bool clockCounted = false, endingCounted = false, cardCounted = false;
    int cardAmount = -1;
    int hintCount = -1, reshuffleCount = -1;
    int matchesBeforeHint = -1, matchesBeforeReshuffle = -1;  // -1: not this stage
    int matches = 0;
  };
  Scene scene_;
  // The last press was the second tile of a counted pair: its cells.
  struct PairTap {
    int x1, y1, x2, y2;
    int cardAmount;
  };
  std::optional<PairTap> pairTap_;
};

// `pairpath --autoplay`: the player above with the invariants checked after
// every frame. Create it before the game's content, so that the checks see
// every log line.
class AutoplaySession {
 public:
  AutoplaySession(pp::Engine& engine, const AutoplayConfig& config);
  ~AutoplaySession();
  // Plays until the runs are done, the window closes or `maxFrames` frames
  // have run (0: no limit), then prints the figures on `out`. Returns the
  // exit status: 0, or 4 when an invariant was broken.
  int Run(int maxFrames, std::ostream& out);

 private:
  pp::Engine& engine_;
  AutoPlayer player_;
  std::unique_ptr<class InvariantChecker> checker_;
};

}  // namespace app
