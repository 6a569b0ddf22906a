// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Touches cast into the scene, the four in-play buttons with their guards and costs, the
// GUI pass, the quit hook and the particle effects of the endings.
#include "platform/engine.hpp"
#include "play/play_script.hpp"
#include "play/scene_access.hpp"

namespace {

using M = MenuScriptState;

// An ending effect from its template at a fixed place; null without a template.
pp::GameObject* CreateEffect(const char* path, pp::Vec3 pos, pp::Quat rot) {
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(path);
  if (!tmpl) {
    pp::LogError(std::string("PlayScript: no effect template ") + path);
    return nullptr;
  }
  return pp::TheWorld().Instantiate(tmpl, pos, rot);
}

}  // namespace

void PlayScript::OnGUI() {
  pp::E().gui().SetSkin(&skin);
  const float dt = pp::DeltaTime();
  UpdateExtraObjs(dt);
  UpdateExtraTimer(dt);
  if (FinalFlag == final_flag::kRunning && StartRunFlag && !PauseFlag) Checkray();
  if (play::ending::TouchesGoToCards(GameOverType)) Checkray();
  UpdateValue();
}

// At most one cast per press: the guard is set whether or not the ray hits.
void PlayScript::Checkray() {
  if (CheckRayTime >= 0) return;
  const pp::InputState& input = pp::E().input();
  if (!input.pointerDown) return;

  pp::GameObject* cam = _camPlayer.Get();
  if (cam && cam->GetComponent<pp::Camera>()) {
    _ray = pp::ScreenPointToRay(*cam, input.pointerPosition);
    _rayhit = pp::Raycast(_ray, _fDistance);
    if (_rayhit && _rayhit->object) {
      const std::string name = _rayhit->object->name();
      pp::SendMessage(CubeManager,
                      play::ending::TouchesGoToCards(GameOverType) ? messages::kBonusSeledObject
                                                                   : messages::kSeledObject,
                      name);
    }
  }
  CheckRayTime = 0.1f;
}

void PlayScript::OnHint() {
  if (FinalFlag != final_flag::kRunning || PauseFlag || KeyBusyTime > 0 || enPairAmounmt == 0 ||
      MakeCubeState::ShowHintTime > 0 || M::HintCount < 1)
    return;
  M::CurrentRunTime += 5;  // a hint costs 5 s
  pp::Log("OnHint");
  KeyBusyTime = 0.5f;
  pp::SendMessage(CubeManager, messages::kSetHint, 0);
  M::HintCount -= 1;
  SetHintValue();
}

void PlayScript::OnReshuffle() {
  if (FinalFlag != final_flag::kRunning || PauseFlag || KeyBusyTime > 0 || ReshuffleBusyTime > 0 ||
      M::ReshuffleCount < 1 || enPairAmounmt == 0)
    return;
  ReshuffleBusyTime = 3.0f;
  pp::Log("OnReshuffle");
  KeyBusyTime = 0.5f;
  M::CurrentRunTime += 5;  // a reshuffle costs 5 s
  pp::SendMessage(CubeManager, messages::kSetReshuffle, 0);
  M::ReshuffleCount -= 1;
  SetReshuffleValue();
}

void PlayScript::OnPause() {
  if (KeyBusyTime > 0 || FinalFlag != final_flag::kRunning || MaxDefTime - M::CurrentRunTime < 5)
    return;
  KeyBusyTime = 0.75f;
  PauseFlag = true;
  SetStartPauseButton();
}

void PlayScript::OnStart() {
  if (KeyBusyTime > 0 || FinalFlag != final_flag::kRunning) return;
  KeyBusyTime = 0.75f;
  PauseFlag = false;
  SetStartPauseButton();
}

void PlayScript::SetHintValue() { play::SetText(TextHint, std::to_string(M::HintCount)); }

void PlayScript::SetReshuffleValue() {
  play::SetText(TextReshuffle, std::to_string(M::ReshuffleCount));
}

void PlayScript::OnApplicationQuit() {
  OnButtonHome();
  pp::Log("Application ending after " + FormatNumber(pp::E().time()) + " seconds");
}

void PlayScript::CreateExpFinal() {
  SeledExpFinal1 = CreateEffect(play::kExpFinal1, {0.7f, 1.0f, 1.23f}, quatAng);
  SeledExpFinal2 = CreateEffect(play::kExpFinal2, {-0.34f, 1.0f, 0.48f}, quatAng);
}

void PlayScript::DestroyExpFinal() {
  if (pp::GameObject* e = SeledExpFinal1.Get()) pp::TheWorld().Destroy(e);
  if (pp::GameObject* e = SeledExpFinal2.Get()) pp::TheWorld().Destroy(e);
}

void PlayScript::CreateExpFinalBubble() {
  CreateEffect(play::kFinalBubbles, {0.0f, 0.0f, -1.75f}, quatAng);
}
