// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "play/final_proc.hpp"

#include "fx/special_effects_script.hpp"
#include "play/play_script.hpp"

void FinalProc::CreateGameOver(const std::string& /*str*/) {
  const pp::Template* tmpl = pp::E().resources().LoadTemplate(play::kGameOverText);
  if (!tmpl) {
    pp::LogError(std::string("FinalProc: no template ") + play::kGameOverText);
    return;
  }
  pp::GameObject* text = pp::TheWorld().Instantiate(tmpl, {0, 7, -4.9f}, quatAng);
  resobj[0] = text;
  if (text) {
    if (auto* mr = text->GetComponent<pp::MeshRenderer>()) {
      if (mr->materials.empty()) mr->materials.push_back(pp::Material{});
      mr->materials[0].color = pp::Color{1, 1, 1, 0.5f};
    }
  }
  StartGameOverAni = true;
}

void FinalProc::CreateFinalTime(const std::string& /*str*/) {
  if (SpecialEffectsScript::Instance)
    SpecialEffectsScript::Instance->Explosion({0, 0, 0.5f});
  else
    pp::LogError("FinalProc: no explosion effect in the scene");
  quatAng = pp::EulerToQuat({-90, 180, 0});
}

void FinalProc::Update() {
  if (!StartGameOverAni) return;
  pp::GameObject* text = resobj[0].Get();
  if (!text) return;
  if (text->position().y > 0) {
    text->Translate({0, -10 * pp::DeltaTime(), 0}, pp::Space::Self);
  } else {
    // The last step can overshoot, for example from 0.1 to -0.06 in a 0.016 s frame, so the next
    // frame puts the height back to exactly 0.
    pp::Vec3 p = text->position();
    p.y = 0;
    text->SetPosition(p);
  }
}

std::span<const pp::MessageEntry> FinalProc::Messages() const {
  // Static, because the returned span only points at the table.
  static constexpr pp::MessageEntry kMessages[] = {
      pp::Handle<&FinalProc::CreateGameOver>(play::kMsgCreateGameOver),
      pp::Handle<&FinalProc::CreateFinalTime>(play::kMsgCreateFinalTime),
  };
  return kMessages;
}
