// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Two end banners: a new-record banner on a fixed timeline (placed, held, moved away,
// removed) and a game-over banner that moves to its resting place and stays there.
// Nothing in the game calls them; a scene may bind them (named messages).
#pragma once

#include <span>
#include <string>

#include "platform/engine.hpp"

class TextProc : public pp::Behaviour {
 public:
  pp::Vec2 NewRecordObjSpeed{10, 10};  // only y is used, world units per second
  const pp::Template* NewRecordObj = nullptr;
  pp::Vec3 NewRecordObjStartPosition{0, 0, -8};
  pp::Vec3 NewRecordObjEndPosition{0, 0, -8};  // resting place and height limit
  pp::ObjectRef childNewRecordObj;
  pp::Vec2 GemaOverObjSpeed{10, 10};
  const pp::Template* GemaOverObj = nullptr;
  pp::Vec3 GemaOverObjStartPosition{0, 0, -8};
  pp::Vec3 GemaOverObjEndPosition{0, 0, -8};
  pp::ObjectRef childGemaOverObj;
  // Age of the new-record banner; it counts only while a banner exists and is never reset.
  float NewRecordCurrentTime = 0;
  pp::Quat quatAng{1, 0, 0, 0};

  void CreateNewRecord(const std::string& sDir);
  void CreateGameOver(const std::string& sDir);
  void DestroyGameOver(const std::string& sDir);

  // Once per frame: moves the banners along their courses.
  void Update() override;
  std::span<const pp::MessageEntry> Messages() const override;
};
