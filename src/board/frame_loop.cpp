// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The board's frame step (its clock) and the two tile-turning animations.
#include "board/make_cube.hpp"
#include "platform/countdown.hpp"
#include "state/motion.hpp"
#include "state/sound_codes.hpp"

namespace {

const pp::Vec3 kFaceUp{270, 180, 0};
const pp::Vec3 kFaceDown{90, 180, 0};
// The turning passes visit these slots; tile indices stay well below.
constexpr int kTurnSlots = 300;

using board::At;

}  // namespace

// Every frame, in this order: sound request, time since the last match, pause
// and resume, slide and link markers, hint time, the delayed pair count,
// turning, the wave counter, the touch guard, and the re-deal (these two stand
// still while paused).
void MakeCube::Update() {
  const float dt = pp::DeltaTime();

  switch (PlayScriptState::PlayAudioIndex) {
    case sound_codes::kGameOver:
      PlaySound(AudioGameOver);
      PlayScriptState::PlayAudioIndex = sound_codes::kNothing;
      break;
    case sound_codes::kStageWon:
      PlaySound(AudioFinal);
      PlayScriptState::PlayAudioIndex = sound_codes::kNothing;
      break;
    case sound_codes::kPrize:
      PlaySound(AudioGood);
      PlayScriptState::PlayAudioIndex = sound_codes::kNothing;
      break;
    default:
      break;
  }

  PairIntervalTime += dt;

  if (PlayScriptState::PauseFlag && !PauseFlag) {
    StartToBackground();
    PauseFlag = true;
    // Ends a shown hint in this frame step (step "hint time" below).
    if (ShowHintTime > 0.1f) ShowHintTime = 0.01f;
    HideMaskCube0(0);
    HideMaskCube1(0);
    SeledCount = 0;
  }
  if (!PlayScriptState::PauseFlag && PauseFlag) {
    StartToForground();
    PauseFlag = false;
  }

  MoveRandom();
  CheckDrawLine();

  if (ShowHintTime > 0) {
    pp::CountDown(ShowHintTime, dt);
    // Ends at 0 too: a countdown that lands exactly on 0 would otherwise never
    // go below it, and the markers would stay on the board for good.
    if (ShowHintTime <= 0) {
      pp::World& world = pp::TheWorld();
      if (childCubeHint0) world.Destroy(childCubeHint0.Get());
      if (childCubeHint1) world.Destroy(childCubeHint1.Get());
    }
  }

  if (StartCheckEnPairAmountTime > 0) {
    pp::CountDown(StartCheckEnPairAmountTime, dt);
    if (StartCheckEnPairAmountTime <= 0) {
      PlayScriptState::enPairAmounmt = CheckEnPairAmount();
      if (PlayScriptState::enPairAmounmt == 0) {
        // Nothing left to link: drop the selection and re-deal a second later.
        HideMaskCube0(0);
        HideMaskCube1(0);
        SeledCount = 0;
        RepTime = 1.0f;
        BusyTime = 1.5f;
      }
    }
  }

  UpdateRotateToForGround(dt);
  UpdateRotateToBackGround(dt);

  if (AllObjRotateTime > 0) {
    pp::CountDown(AllObjRotateTime, dt);
    if (AllObjRotateTime <= 0) ++AllObjRotateCount;
  }

  // While paused the touch guard stands still with the re-deal's countdown:
  // the tiles it guards are face down and turn up again only after the resume.
  if (BusyTime > 0 && !PauseFlag) pp::CountDown(BusyTime, dt);

  // A re-deal turns the tiles face up: while paused it waits for the resume.
  if (RepTime > 0 && !PauseFlag) {
    pp::CountDown(RepTime, dt);
    if (RepTime <= 0) ReDealForAPair(false);
  }
}

void MakeCube::UpdateRotateToForGround(float dtime) {
  for (int i = 0; i < kTurnSlots; ++i) {
    float& delay = childCubeObjDelayTime[At(i)];
    if (delay <= 0) continue;
    pp::CountDown(delay, dtime);
    if (delay > 0) continue;
    childCubeObjRotateTime[At(i)] = 0.5f;
    // The start sound goes with the first tile of the deal to begin turning.
    if (!PlayScriptState::ReadyRunFlag && MenuScriptState::SelSoundFlag && !SoundBusy) {
      SoundBusy = true;
      PlaySound(AudioStart);
    }
  }
  for (int i = 0; i < kTurnSlots; ++i) {
    float& turn = childCubeObjRotateTime[At(i)];
    if (turn <= 0) continue;
    pp::GameObject* tile = childCubeObj[At(i)].Get();
    if (tile == nullptr) continue;
    pp::CountDown(turn, dtime);
    if (turn <= 0) {
      tile->SetEulerAngles(kFaceUp);
      PlayScriptState::ReadyRunFlag = true;
      continue;
    }
    // A tile that already lies face up (X from 91 to 270) stops at once.
    const float ax = tile->eulerAngles().x;
    if (ax > 270 || ax < 91) {
      // Less motion: the tile waits face down for its turn's time, then lies face up.
      if (!MotionState::ReduceMotion) tile->Rotate({-350.0f * dtime, 0, 0}, pp::Space::Self);
      AllObjRotateTime = 0.5f;
    } else {
      turn = -1;
      tile->SetEulerAngles(kFaceUp);
    }
  }
}

void MakeCube::UpdateRotateToBackGround(float dtime) {
  for (int i = 0; i < kTurnSlots; ++i) {
    float& delay = childCubeObjDelayBackTime[At(i)];
    if (delay <= 0) continue;
    pp::CountDown(delay, dtime);
    if (delay <= 0) childCubeObjRotateBackTime[At(i)] = 0.5f;
  }
  for (int i = 0; i < kTurnSlots; ++i) {
    float& turn = childCubeObjRotateBackTime[At(i)];
    if (turn <= 0) continue;
    pp::GameObject* tile = childCubeObj[At(i)].Get();
    if (tile == nullptr) continue;
    pp::CountDown(turn, dtime);
    if (turn <= 0) {
      tile->SetEulerAngles(kFaceDown);
      continue;
    }
    pp::Log(std::string(board_names::kLogRotateBack) + std::to_string(i));
    if (!MotionState::ReduceMotion) tile->Rotate({400.0f * dtime, 0, 0}, pp::Space::Self);
  }
}

void MakeCube::StartToBackground() {
  for (int y = 0; y < ExtDefMaxY; ++y)
    for (int x = 0; x < DefMaxX; ++x)
      if (const int j = childCubeObjIdx[At(x)][At(y)]; j > 0)
        childCubeObjDelayBackTime[At(j)] = 0.01f;
}

void MakeCube::StartToForground() {
  for (int y = 0; y < ExtDefMaxY; ++y)
    for (int x = 0; x < DefMaxX; ++x)
      if (const int j = childCubeObjIdx[At(x)][At(y)]; j > 0)
        childCubeObjDelayTime[At(j)] = static_cast<float>(x) * 0.1f;
}

void MakeCube::ShowMaskCube0(pp::Vec3 pos) {
  if (pp::GameObject* mask = childCubeMask0.Get()) {
    mask->SetPosition(pos);
    mask->SetActive(true);
  }
}

void MakeCube::HideMaskCube0(int /*rei*/) {
  if (pp::GameObject* mask = childCubeMask0.Get()) mask->SetActive(false);
}

void MakeCube::HideMaskCube1(int /*rei*/) {
  if (pp::GameObject* mask = childCubeMask1.Get()) mask->SetActive(false);
}
