// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The play scene's small behaviours: the windmill fan's spin and the single
// explosion holder with its fire effect.
#include "fx/cs_rotator.hpp"
#include "fx/special_effects_script.hpp"
#include "look/look.hpp"
#include "play/play_names.hpp"
#include "scenes/scenes.hpp"

namespace {
// Both functions below use this key: one stores the template under it, the other loads it, so
// resources must be registered before the effects are attached.
constexpr const char* kFireEffect = "Particles/FireEffect";
}  // namespace

void RegisterFxResources(pp::Resources& resources) {
  resources.AddTemplate(kFireEffect, [](pp::GameObject& root) {
    auto& p = root.AddComponent<pp::ParticleSystem>();
    p.startLifetime = 1.5f;
    p.startSpeed = 1.2f;
    p.startSize = 0.12f;
    p.startColor = {1.0f, 0.55f, 0.1f, 1};
    // Alpha runs from 1 down to 0, so particles fade out instead of vanishing abruptly.
    p.endColor = {0.9f, 0.1f, 0.0f, 0};
    p.burstCount = 60;
    look::SetParticles(p, look::Particles::Dots);
  });
}

void AttachPlayEffects(pp::World& world) {
  // A world without the fan just gets no spin; the explosion holder below is created either way.
  if (pp::GameObject* fan = world.Find(play::kWindmillFan)) fan->AddComponent<CS_Rotator>();
  pp::GameObject& holder = world.CreateObject("SpecialEffects");
  holder.AddComponentWith<SpecialEffectsScript>([](SpecialEffectsScript& s) {
    s.fireEffect = pp::E().resources().LoadTemplate(kFireEffect);
  });
}
