// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "board/draw_line_proc.hpp"
#include "platform/countdown.hpp"

#include <string>

#include "board/board_names.hpp"

using board_names::kDrawLine;
using board_names::kSetLine;

namespace {

// Both ends of a strip take the width; a new width is marked for drawing.
void SetWidth(pp::LineRenderer& strip, float width) {
  if (strip.startWidth == width && strip.endWidth == width) return;
  strip.startWidth = strip.endWidth = width;
  strip.gameObject().MarkChanged();
}

}  // namespace

std::span<const pp::MessageEntry> DrawLineProc::Messages() const {
  static constexpr pp::MessageEntry kMessages[] = {
      pp::Handle<&DrawLineProc::SetLine0>(kSetLine[0]),
      pp::Handle<&DrawLineProc::SetLine1>(kSetLine[1]),
      pp::Handle<&DrawLineProc::SetLine2>(kSetLine[2]),
      pp::Handle<&DrawLineProc::SetLine3>(kSetLine[3]),
      pp::Handle<&DrawLineProc::StartLine>(board_names::kStartLine),
  };
  return kMessages;
}

void DrawLineProc::Start() {
  pp::ObjectRef* objects[4] = {&LineObject0, &LineObject1, &LineObject2, &LineObject3};
  LineStripRef* strips[4] = {&lineStrip0, &lineStrip1, &lineStrip2, &lineStrip3};
  for (int k = 0; k < 4; ++k) {
    pp::GameObject* obj = pp::TheWorld().Find(kDrawLine[k]);
    *objects[k] = obj;
    strips[k]->owner = obj;
    if (pp::LineRenderer* strip = strips[k]->Get()) {
      strip->SetPositionCount(lineLength);
    } else {
      pp::LogError("DrawLineProc: no line strip on " + std::string(kDrawLine[k]));
    }
  }
}

void DrawLineProc::StartLine(float val) {
  LineTime = val;
  DefLineWidth = FullLineWidth;
  LineWidth = 0;
  DrawLineTime0 = val;
}

// Showing: grows to full width in two frames and draws; the frame in which it
// ends draws nothing new. Fading: thins to nothing in two frames, then parks
// every strip.
void DrawLineProc::Update() {
  const float dt = pp::DeltaTime();
  if (DrawLineTime0 > 0) {
    pp::CountDown(DrawLineTime0, dt);
    if (LineWidth < DefLineWidth) LineWidth += LineWidthInc;
    if (DrawLineTime0 <= 0) {
      DrawLineTime1 = LineTime;
      return;
    }
    Draw();
  } else if (DrawLineTime1 > 0) {
    pp::CountDown(DrawLineTime1, dt);
    LineWidth = LineWidth - LineWidthInc < 0 ? 0 : LineWidth - LineWidthInc;
    if (DrawLineTime1 <= 0) {
      Park();
      return;
    }
    Draw();
  }
}

void DrawLineProc::Draw() {
  const LineStripRef* strips[4] = {&lineStrip0, &lineStrip1, &lineStrip2, &lineStrip3};
  const pp::Vec3 points[4] = {v0, v1, v2, v3};
  for (int k = 0; k < 4; ++k) {
    pp::LineRenderer* strip = strips[k]->Get();
    if (strip == nullptr) continue;
    SetWidth(*strip, LineWidth);
    // Strip 3 only takes the width; no path point is ever set on it.
    if (k < 3) {
      strip->SetPosition(0, points[k]);
      strip->SetPosition(1, points[k + 1]);
    }
  }
}

void DrawLineProc::Park() {
  for (const LineStripRef* ref : {&lineStrip0, &lineStrip1, &lineStrip2, &lineStrip3}) {
    pp::LineRenderer* strip = ref->Get();
    if (strip == nullptr) continue;
    SetWidth(*strip, 0);
    strip->SetPosition(0, v00);
    strip->SetPosition(1, v00);
  }
}
