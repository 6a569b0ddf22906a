// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The deal scene's stage: the deal, the clock, touches, the buttons with
// their guards, undo and redo, and the end.
#include "modes/deal_play.hpp"

#include <algorithm>

#include "board/make_cube.hpp"
#include "look/picture_names.hpp"
#include "modes/deal_date.hpp"
#include "modes/mode_names.hpp"
#include "modes/mode_results.hpp"
#include "platform/countdown.hpp"
#include "platform/physics.hpp"
#include "play/play_script.hpp"
#include "play/scene_access.hpp"
#include "state/shared_names.hpp"
#include "state/sound_codes.hpp"

namespace modes {

namespace {

using M = MenuScriptState;
using P = PlayScriptState;
using C = MakeCubeState;

using board::At;

MakeCube* BoardOf(const pp::ObjectRef& ref) {
  pp::GameObject* obj = ref.Get();
  return obj ? obj->GetComponent<MakeCube>() : nullptr;
}

DealPlay* ControllerOf(const pp::ObjectRef& ref) {
  pp::GameObject* obj = ref.Get();
  return obj ? obj->GetComponent<DealPlay>() : nullptr;
}

void SetActive(const pp::ScenePath& path, bool active) {
  if (pp::GameObject* obj = pp::TheWorld().Find(path)) obj->SetActive(active);
}

void SetText(const pp::ScenePath& path, std::string text) {
  play::SetText(pp::TheWorld().Find(path), std::move(text));
}

// A button that may be pressed now is drawn as usual; one that may not, dimmed.
void SetPressable(const pp::ScenePath& path, bool pressable) {
  pp::GameObject* obj = pp::TheWorld().Find(path);
  if (!obj) return;
  if (auto* b = obj->GetComponent<pp::UiButton>(); b && b->interactable != pressable) {
    b->interactable = pressable;
    obj->MarkChanged();
  }
}

}  // namespace

void DealPlay::Start() {
  pp::E().SetMultiTouch(false);
  board_ = pp::TheWorld().Find(messages::kScripts);
  const ActiveDeal& deal = Active();
  // The board's own set-up has emptied its grid; the deal's first board is
  // rebuilt from it as a stored board is, cell by cell, without a shuffle.
  for (int x = 0; x < board::kGridSize; ++x)
    for (int y = 0; y < board::kGridSize; ++y)
      C::childCubeObjType[At(x)][At(y)] = deal.board.kind[At(x)][At(y)];
  C::ContinueColumns = deal.board.columns;
  C::ContinueRows = deal.board.rows;
  M::SelContinueFlag = false;
  M::SelNewStep = 0;
  M::CurrentRunTime = 0;
  M::CurrentScore = M::CurrentTotalScore = 0;
  P::FinalFlag = 0;
  P::ReadyRunFlag = false;
  P::PauseFlag = false;
  allowance_ = StageTimeAllowance(deal.kind.level, 0);
  const Allowance a = NewRunAllowance(deal.kind.level);
  hintsLeft_ = a.hints;
  reshufflesLeft_ = a.reshuffles;
  result_.mode = deal.mode;
  result_.pace = deal.pace;
  result_.number = deal.number;
  result_.date = deal.date;
  result_.kind = deal.kind;
  SetActive(kEnd, false);
  for (const pp::ScenePath& p : {kPbUndo, kPbRedo, kPbRestart}) SetActive(p, relaxed());
  SetActive(kPbPause, !relaxed());
  SetBackground();
  Listen();
  RefreshHud();
}

// A set with a background of its own shows it, as its classic stage does.
void DealPlay::SetBackground() {
  const tile_sets::Row& row = tile_sets::RowOf(Active().kind.set);
  if (!row.stageBackground) return;
  pp::World& world = pp::TheWorld();
  if (pp::GameObject* back = world.Find(play::kBackground))
    if (auto* sprite = back->GetComponent<pp::SpriteRenderer>()) {
      sprite->sprite = pp::E().resources().LoadSprite(row.stageBackground);
      back->MarkChanged();
    }
  for (const pp::ScenePath& p : {play::kWindmill, play::kWindmillFan})
    if (pp::GameObject* obj = world.Find(p)) obj->SetActive(false);
}

void DealPlay::Listen() {
  const pp::ObjectRef self(&gameObject());
  board::Listeners().matched = [self](const board::Move& move) {
    if (DealPlay* d = ControllerOf(self)) d->OnMatched(move);
  };
  board::Listeners().redealt = [self](const board::Grids& before, const board::Grids& after) {
    if (DealPlay* d = ControllerOf(self)) d->OnRedealt(before, after);
  };
}

void DealPlay::OnMatched(const board::Move& move) {
  if (!relaxed() || phase_ != Phase::Playing) return;
  Play play;
  play.match = true;
  play.move = move;
  play.points = move.reward.points;
  history_.Add(std::move(play));
}

void DealPlay::OnRedealt(const board::Grids& before, const board::Grids& after) {
  if (!relaxed() || phase_ != Phase::Playing) return;
  history_.AddRedeal(before, after, askedReshuffle_);
  askedReshuffle_ = false;
}

float DealPlay::clock() const { return relaxed() ? taken_ : M::CurrentRunTime; }

bool DealPlay::Idle() const {
  return phase_ == Phase::Playing && !leaving_ && !paused_ && keyBusy_ <= 0 && C::BusyTime <= 0 &&
         C::RepTime <= 0 && P::FinalFlag == 0;
}

void DealPlay::Update() {
  if (leaving_) return;
  const float dt = pp::DeltaTime();
  if (pp::E().input().focusLost && !relaxed()) OnPause();
  if (touchGuard_ >= 0) pp::CountDown(touchGuard_, dt);
  if (keyBusy_ >= 0) pp::CountDown(keyBusy_, dt);
  if (reshuffleBusy_ >= 0) pp::CountDown(reshuffleBusy_, dt);

  switch (phase_) {
    case Phase::Dealing:
      if (!dealt_) {
        pp::SendMessage(board_, messages::kStartContinue, std::string());
        dealt_ = true;
        break;
      }
      pp::CountDown(dealWait_, dt);
      if (P::ReadyRunFlag || dealWait_ <= 0) {
        phase_ = Phase::Playing;
        pp::Log("Deal start");
      }
      break;
    case Phase::Playing:
      if (P::FinalFlag == 1) {
        Finish(true);
        break;
      }
      if (paused_) break;
      if (relaxed()) {
        taken_ += dt;
      } else {
        M::CurrentRunTime += dt;
        if (M::CurrentRunTime >= allowance_ * 0.999f) {
          P::FinalFlag = 2;
          Finish(false);
          break;
        }
      }
      Touch();
      break;
    case Phase::Cleared:
    case Phase::TimeUp:
      break;
  }
  RefreshHud();
}

// A press casts one ray through the camera; presses less than 0.1 s after a
// taken one are dropped, as in a classic stage.
void DealPlay::Touch() {
  const pp::InputState& input = pp::E().input();
  if (touchGuard_ >= 0 || !input.pointerDown) return;
  if (pp::GameObject* cam = pp::MainCamera()) {
    const auto hit = pp::Raycast(pp::ScreenPointToRay(*cam, input.pointerPosition), 50.0f);
    if (hit && hit->object) pp::SendMessage(board_, messages::kSeledObject, hit->object->name());
  }
  touchGuard_ = 0.1f;
}

void DealPlay::Finish(bool cleared) {
  phase_ = cleared ? Phase::Cleared : Phase::TimeUp;
  P::PlayAudioIndex = cleared ? sound_codes::kStageWon : sound_codes::kGameOver;
  const float left = std::max(0.0f, allowance_ - M::CurrentRunTime);
  if (cleared && !relaxed()) {
    const int bonus = TimeBonus(left);
    M::CurrentScore += bonus;
    M::CurrentTotalScore += bonus;
  }
  result_.cleared = cleared;
  result_.score = M::CurrentScore;
  result_.secondsLeft = relaxed() ? 0 : static_cast<int>(left);
  result_.secondsTaken = taken_;
  result_.tilesLeft = P::CardAmount;
  result_.hints = hints_;
  result_.reshuffles = reshuffles_;
  result_.undos = undos_;
  pp::Log(std::string("Deal ") + (cleared ? "cleared " : "time up ") + ShareLine(result_));
  ReportResult(result_);
  ShowEnd();
}

void DealPlay::ShowEnd() {
  if (pp::GameObject* panel = pp::TheWorld().Find(kEndPanel))
    if (auto* image = panel->GetComponent<pp::UiImage>()) {
      image->picture = result_.cleared ? look::pic::kDialogRunWon : look::pic::kDialogGameOver;
      panel->MarkChanged();
    }
  SetText(kEndTitle, result_.cleared ? pp::Tr("Deal cleared!") : pp::Tr("Time is up"));
  SetText(kEndDeal, DealTitle(result_));
  SetText(kEndResult, ResultText(result_));
  SetText(kEndShared, "");
  const bool daily = result_.mode == ModeKind::Daily;
  SetActive(kEndPbShare, daily);
  SetActive(kEndPbNext, !daily && result_.number < kLastDealNumber);
  SetActive(kEnd, true);
  for (const pp::ScenePath& p : {kPbHint, kPbReshuffle, kPbUndo, kPbRedo, kPbRestart, kPbPause})
    SetPressable(p, false);
}

void DealPlay::RefreshHud() {
  const ActiveDeal& deal = Active();
  SetText(kTextTitle,
          deal.mode == ModeKind::Daily ? IsoDate(deal.date) : "#" + std::to_string(deal.number));
  SetText(kTextTiles, std::to_string(P::CardAmount));
  SetText(kTextScore, std::to_string(M::CurrentScore));
  SetText(kTextClock, relaxed() ? ClockText(taken_)
                                : ClockText(std::max(0.0f, allowance_ - M::CurrentRunTime)));
  if (relaxed())
    SetText(kTextCounts, pp::FormatText(pp::Tr("Hints %s · reshuffles %s · undos %s"),
                                        {std::to_string(hints_), std::to_string(reshuffles_),
                                         std::to_string(undos_)}));
  else
    SetText(kTextCounts,
            pp::FormatText(pp::Tr("Hints %s · reshuffles %s"),
                           {std::to_string(hintsLeft_), std::to_string(reshufflesLeft_)}));
  if (phase_ == Phase::Playing || phase_ == Phase::Dealing) {
    SetPressable(kPbUndo, CanUndo());
    SetPressable(kPbRedo, CanRedo());
  }
}

// ---- buttons ----------------------------------------------------------------

// The scene goes at the end of this frame; from now on it touches nothing of
// the classic state given back.
void DealPlay::OnHome() {
  if (leaving_) return;
  leaving_ = true;
  LeaveDeal();
}

void DealPlay::OnHint() {
  if (phase_ != Phase::Playing || P::FinalFlag != 0 || paused_ || keyBusy_ > 0 ||
      P::enPairAmounmt == 0 || C::ShowHintTime > 0)
    return;
  if (!relaxed()) {
    if (hintsLeft_ < 1) return;
    --hintsLeft_;
    M::CurrentRunTime += 5;  // as a classic hint, 5 s
  }
  ++hints_;
  pp::Log("OnHint");
  keyBusy_ = 0.5f;
  pp::SendMessage(board_, messages::kSetHint, 0);
}

void DealPlay::OnReshuffle() {
  if (phase_ != Phase::Playing || P::FinalFlag != 0 || paused_ || keyBusy_ > 0 ||
      reshuffleBusy_ > 0 || P::enPairAmounmt == 0)
    return;
  if (!relaxed()) {
    if (reshufflesLeft_ < 1) return;
    --reshufflesLeft_;
    M::CurrentRunTime += 5;
  }
  ++reshuffles_;
  pp::Log("OnReshuffle");
  reshuffleBusy_ = 3.0f;
  keyBusy_ = 0.5f;
  askedReshuffle_ = true;
  pp::SendMessage(board_, messages::kSetReshuffle, 0);
}

void DealPlay::OnPause() {
  if (relaxed() || phase_ != Phase::Playing || keyBusy_ > 0 || P::FinalFlag != 0) return;
  if (!paused_ && allowance_ - M::CurrentRunTime < 5) return;
  keyBusy_ = 0.75f;
  paused_ = !paused_;
  P::PauseFlag = paused_;
}

void DealPlay::OnUndo() {
  if (!relaxed() || !CanUndo()) return;
  MakeCube* b = BoardOf(board_);
  if (!b) return;
  const Play& play = history_.Undo();
  board::Grids grids = b->GridsNow();
  Backward(play, grids);
  b->SetBoardTo(grids);
  M::CurrentScore -= play.points;
  M::CurrentTotalScore -= play.points;
  ++undos_;
  keyBusy_ = 0.3f;
  pp::Log("OnUndo " + std::to_string(history_.done()));
}

void DealPlay::OnRedo() {
  if (!relaxed() || !CanRedo()) return;
  MakeCube* b = BoardOf(board_);
  if (!b) return;
  const Play& play = history_.Redo();
  board::Grids grids = b->GridsNow();
  Forward(play, grids);
  b->SetBoardTo(grids);
  M::CurrentScore += play.points;
  M::CurrentTotalScore += play.points;
  ++redos_;
  keyBusy_ = 0.3f;
  pp::Log("OnRedo " + std::to_string(history_.done()));
  if (P::CardAmount == 0) P::FinalFlag = 1;  // the last pair again: cleared
}

void DealPlay::OnRestart() {
  if (!relaxed() || phase_ != Phase::Playing || keyBusy_ > 0 || C::BusyTime > 0 || C::RepTime > 0 ||
      P::FinalFlag != 0 || leaving_)
    return;
  pp::Log("OnRestart");
  leaving_ = true;
  Launch(Active());
}

void DealPlay::OnShare() {
  if (!Ended()) return;
  shared_ = ShareLine(result_);
  const bool copied = pp::E().CopyToClipboard(shared_);
  pp::Log("Share " + shared_);
  SetText(kEndShared, copied ? pp::Tr("Copied to the clipboard") : pp::Tr("Could not copy"));
}

void DealPlay::OnNextDeal() {
  const ActiveDeal& deal = Active();
  if (!Ended() || leaving_ || deal.mode == ModeKind::Daily || deal.number >= kLastDealNumber)
    return;
  leaving_ = true;
  StartNumberedDeal(deal.number + 1, deal.kind, deal.pace);
}

void DealPlay::OnAgain() {
  if (!Ended() || leaving_) return;
  leaving_ = true;
  Launch(Active());
}

}  // namespace modes
