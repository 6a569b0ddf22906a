// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A slow spin: 5 degrees per second about the object's own z axis (the
// windmill fan of the play scene).
#pragma once

#include "platform/behaviour.hpp"

class CS_Rotator : public pp::Behaviour {
 public:
  // Once per frame: turns a little further.
  void Update() override;
};
