// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "fx/special_effects_script.hpp"

#include "platform/engine.hpp"

namespace {
constexpr const char* kFireSortingLayer = "Galaxy";
constexpr int kFireSortingOrder = -50;
}  // namespace

SpecialEffectsScript::~SpecialEffectsScript() {
  // After a second holder has taken over, the end of the first leaves Instance alone.
  if (Instance == this) Instance = nullptr;
}

void SpecialEffectsScript::Awake() {
  if (Instance != nullptr) pp::LogError("Multiple instances of SpecialEffectsHelper!");
  Instance = this;
  // The template is shared, so the drawing order is given to each copy of it.
  fireSortingLayer_ = kFireSortingLayer;
  fireSortingOrder_ = kFireSortingOrder;
}

void SpecialEffectsScript::Explosion(pp::Vec3 pos) { instantiate(fireEffect, pos); }

pp::GameObject* SpecialEffectsScript::instantiate(const pp::Template* effect, pp::Vec3 pos) {
  pp::World& world = pp::TheWorld();
  pp::GameObject* copy = world.Instantiate(effect, pos, pp::Quat(1, 0, 0, 0));
  if (copy == nullptr) return nullptr;
  auto* particles = copy->GetComponent<pp::ParticleSystem>();
  // Copies of other templates keep their own drawing order.
  if (particles != nullptr && effect == fireEffect) {
    particles->sortingLayer = fireSortingLayer_;
    particles->sortingOrder = fireSortingOrder_;
  }
  // Without a particle system the delay is 0, so the copy is not kept for display.
  world.Destroy(copy, particles != nullptr ? particles->startLifetime : 0.0f);
  return copy;
}
