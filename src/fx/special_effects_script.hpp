// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The single holder of the explosion effect: other code sets it off at a
// position through SpecialEffectsScript::Instance->Explosion(pos).
#pragma once

#include <string>

#include "platform/behaviour.hpp"
#include "platform/resources.hpp"

class SpecialEffectsScript : public pp::Behaviour {
 public:
  // The live holder, or null. A second holder takes over (and logs an error);
  // a holder that goes away clears it, so it never points at a dead object.
  static inline SpecialEffectsScript* Instance = nullptr;

  ~SpecialEffectsScript() override;

  // When created: registers the holder and sets the effect's drawing order.
  void Awake() override;

  // Sets off the fire effect at `pos`.
  void Explosion(pp::Vec3 pos);

  // A copy of `effect` at `pos` with no rotation, removed after its particles'
  // start lifetime. Null when there is no template.
  pp::GameObject* instantiate(const pp::Template* effect, pp::Vec3 pos);

  // The particle effect template (set in the scene).
  const pp::Template* fireEffect = nullptr;

 private:
  // The drawing order given to every copy of the fire effect.
  std::string fireSortingLayer_ = "Default";
  int fireSortingOrder_ = 0;
};
