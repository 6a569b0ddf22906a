// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The half-transparent game-over text that drops to height 0, and the final explosion.
// Nothing in the game calls them; a scene may bind them (named messages).
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/engine.hpp"

class FinalProc : public pp::Behaviour {
 public:
  std::array<pp::ObjectRef, 8> resobj{};  // slot 0: the game-over text
  pp::Quat quatAng{1, 0, 0, 0};           // rotation of the text when it is created
  bool StartGameOverAni = false;          // the text is to drop

  void CreateGameOver(const std::string& str);
  void CreateFinalTime(const std::string& str);

  // Once per frame: drops the text to height 0 and keeps it there.
  void Update() override;
  std::span<const pp::MessageEntry> Messages() const override;
};
