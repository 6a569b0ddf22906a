// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The marks drawn over the board (the selection glow, the hint ring) and
// the particle pictures. White, tinted when drawn.
#include <cmath>
#include <vector>

#include "look/pictures.hpp"

namespace look {

Slices SelectionGlow(Canvas& c) {
  // Drawn over the selected tile: a light tint of its face, a thick outline
  // with a dark line inside it (so it reads on light and dark faces alike)
  // and a soft glow outside.
  c.FillShape(
      0, 0, 96, 120,
      [](Vec2 q) {
        return (std::abs(SdRoundRect(q, {48, 60}, {40, 52}, 12)) - 3) / 4;
      },
      Color{1, 1, 1, 0.55f});
  c.FillRoundRect(12, 12, 72, 96, 9, Color{1, 1, 1, 0.26f});
  c.StrokeRoundRect(8, 8, 80, 104, 12, 7, Color{1, 1, 1, 1});
  c.StrokeRoundRect(12.5f, 12.5f, 71, 95, 9, 1.6f, Color{0.1f, 0.06f, 0.02f, 0.75f});
  return Slices{24, 24, 24, 24};
}

Slices HintRing(Canvas& c) {
  c.FillShape(
      0, 0, 96, 120,
      [](Vec2 q) {
        return (std::abs(SdRoundRect(q, {48, 60}, {40, 52}, 13)) - 4) / 3;
      },
      Color{1, 1, 1, 0.6f});
  c.StrokeRoundRect(9, 9, 78, 102, 12, 5, Color{1, 1, 1, 1});
  c.FillRoundRect(12, 12, 72, 96, 10, Color{1, 1, 1, 0.16f});
  return Slices{26, 26, 26, 26};
}

void ParticleDot(Canvas& c) {
  c.FillCircleGradient(24, 24, 23, Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
}

void ParticleBubble(Canvas& c) {
  c.FillCircleGradient(24, 24, 21, Color{1, 1, 1, 0.05f}, Color{1, 1, 1, 0.35f});
  c.StrokeCircle(24, 24, 20, 2.5f, Color{1, 1, 1, 0.85f});
  c.FillEllipse(17, 16, 5, 3.5f, Color{1, 1, 1, 0.9f});
}

void ParticleSparkle(Canvas& c) {
  c.FillCircleGradient(24, 24, 22, Color{1, 1, 1, 0.6f}, Color{1, 1, 1, 0});
  std::vector<Vec2> star;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f, r = i % 2 ? 5.0f : 22.0f;
    star.push_back({24 + std::cos(a) * r, 24 + std::sin(a) * r});
  }
  c.FillPolygon(star, Color{1, 1, 1, 1});
}

}  // namespace look
