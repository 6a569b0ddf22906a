// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "play/move_up_script.hpp"
#include "platform/countdown.hpp"

void MoveUpScript::Start() {
  NewPosition = gameObject().position() + pp::Vec3{0, 1000, 0};
  // Read before Update counts both down, so the sum covers wait and rise.
  pp::TheWorld().Destroy(&gameObject(), DelayTime + MoveTime);
}

void MoveUpScript::Update() {
  const float dt = pp::DeltaTime();
  if (DelayTime > 0) {
    pp::CountDown(DelayTime, dt);
  } else if (MoveTime > 0) {
    pp::CountDown(MoveTime, dt);
    gameObject().SetPosition(pp::MoveTowards(gameObject().position(), NewPosition, Speed * dt));
  }
}
