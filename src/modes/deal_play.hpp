// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The controller of the deal scene: one stage of the deal the launch set up
// (modes/active_deal.hpp), on the classic board. Timed, its clock counts down
// the difficulty's first-stage allowance, with the classic run's hints and
// reshuffles at their cost; relaxed, the clock counts up, hints and
// reshuffles are free and counted, and every play can be undone and redone
// (modes/move_history.hpp) or the deal restarted from its first board. At the
// end a panel shows the deal, the result and the ways on: Share (the daily
// deal), the next number (a numbered deal), Again, Home.
#pragma once

#include <string>

#include "modes/deal_result.hpp"
#include "modes/move_history.hpp"
#include "platform/engine.hpp"

namespace modes {

class DealPlay : public pp::Behaviour {
 public:
  enum class Phase { Dealing, Playing, Cleared, TimeUp };

  // Runs after the board's own set-up in the same scene: lays the deal's
  // first board into the grid the board rebuilds from.
  void Start() override;
  // Clock, touches, keys, the end.
  void Update() override;

  // ---- buttons (each refused under the guards the classic buttons have) ----
  void OnHome();
  void OnHint();
  void OnReshuffle();
  void OnUndo();
  void OnRedo();
  void OnRestart();
  void OnPause();
  void OnShare();
  void OnNextDeal();
  void OnAgain();

  // ---- read by the HUD, the dumps and the tests -----------------------------
  Phase phase() const { return phase_; }
  bool relaxed() const { return Active().pace == Pace::Relaxed; }
  float allowance() const { return allowance_; }
  // Timed: seconds used (the classic clock, with its penalties and gifts);
  // relaxed: seconds taken.
  float clock() const;
  int hintsUsed() const { return hints_; }
  int reshufflesUsed() const { return reshuffles_; }
  int undos() const { return undos_; }
  int redos() const { return redos_; }
  int hintsLeft() const { return hintsLeft_; }
  int reshufflesLeft() const { return reshufflesLeft_; }
  bool paused() const { return paused_; }
  const MoveHistory& history() const { return history_; }
  const DealResult& result() const { return result_; }
  const std::string& shared() const { return shared_; }
  // Undo and redo may be pressed now (the guards below, and a play to take).
  bool CanUndo() const { return Idle() && history_.CanUndo(); }
  bool CanRedo() const { return Idle() && history_.CanRedo(); }

 private:
  // The board is still and the stage runs: no slide, re-deal or guard.
  bool Idle() const;
  bool Ended() const { return phase_ == Phase::Cleared || phase_ == Phase::TimeUp; }
  void Touch();
  void ReadKeys();
  void Finish(bool cleared);
  void ShowEnd();
  void RefreshHud();
  void Listen();
  void SetBackground();
  void OnMatched(const board::Move& move);
  void OnRedealt(const board::Grids& before, const board::Grids& after);

  Phase phase_ = Phase::Dealing;
  float allowance_ = 180;
  float taken_ = 0;        // relaxed: seconds taken
  float dealWait_ = 4.5f;  // the deal's face-up wave, at most this long
  float touchGuard_ = 0;
  float keyBusy_ = 3.0f;  // as the classic buttons after set-up
  float reshuffleBusy_ = 0;
  bool paused_ = false;
  bool askedReshuffle_ = false;
  bool dealt_ = false;
  bool leaving_ = false;  // Home was pressed: the scene is going
  int hints_ = 0, reshuffles_ = 0, undos_ = 0, redos_ = 0;
  int hintsLeft_ = 0, reshufflesLeft_ = 0;
  MoveHistory history_;
  DealResult result_;
  std::string shared_;
  pp::ObjectRef board_;
};

}  // namespace modes
