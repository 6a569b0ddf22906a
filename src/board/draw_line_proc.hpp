// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The link line: the path of a match drawn with line strips on the objects
// "DrawLine0".."DrawLine3", shown at once, held, thinned out and parked off
// the board. Driven by the messages the board sends to "Scripts" and by its
// own frame step.
#pragma once

#include <span>

#include "platform/components.hpp"
#include "platform/engine.hpp"

class DrawLineProc : public pp::Behaviour {
 public:
  // A line strip reached through its object, so it reads as empty once the
  // object is gone.
  struct LineStripRef {
    pp::ObjectRef owner;
    pp::LineRenderer* Get() const {
      pp::GameObject* obj = owner.Get();
      return obj ? obj->GetComponent<pp::LineRenderer>() : nullptr;
    }
  };

  // Before the first frame: finds the four line objects.
  void Start() override;
  // Once per frame: the showing and fading phases.
  void Update() override;
  std::span<const pp::MessageEntry> Messages() const override;

  void SetLine0(pp::Vec3 pos) { v0 = pos; }
  void SetLine1(pp::Vec3 pos) { v1 = pos; }
  void SetLine2(pp::Vec3 pos) { v2 = pos; }
  void SetLine3(pp::Vec3 pos) { v3 = pos; }
  void StartLine(float val);

  // ---- fields, in declared order --------------------------------------------
  pp::ObjectRef LineObject0, LineObject1, LineObject2, LineObject3;
  LineStripRef lineStrip0, lineStrip1, lineStrip2, lineStrip3;
  int lineLength = 2;
  pp::Vec3 v0{8, 8, 8}, v1{8, 8, 8}, v2{8, 8, 8}, v3{8, 8, 8};
  pp::Vec3 v00{8, 8, 8};
  float DrawLineTime0 = 0;
  float DrawLineTime1 = 0;
  float DefLineWidth = 0;
  float LineWidth = 0;
  float LineTime = 0;
  // The width step and the full width StartLine gives: the look's, set by
  // the scene that builds the line.
  float LineWidthInc = 0;
  float FullLineWidth = 0;

 private:
  void Draw();
  void Park();
};
