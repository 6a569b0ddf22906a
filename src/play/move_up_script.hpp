// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Makes its object rise for a while and then removes it (floating effects and texts).
#pragma once

#include "platform/engine.hpp"

class MoveUpScript : public pp::Behaviour {
 public:
  pp::Vec3 NewPosition{0, 0, 0};  // the target, far above the start
  float Speed = 2.5f;             // world units per second
  float MoveTime = 0;             // seconds of rising (set in the scene or on the template)
  float DelayTime = 0.1f;         // seconds before rising starts

  // Before the first frame: aims 1000 units up and schedules the object's removal.
  void Start() override;
  // Once per frame: waits out the delay, then rises.
  void Update() override;
};
