// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Icons on the buttons and cards, drawn in one colour.
#include <cmath>
#include <vector>

#include "look/pictures.hpp"

namespace look {

using pp::Vec2;

// Ten corners 36 degrees apart alternate between the full radius and 0.45 of it. The first angle
// is minus a quarter turn, which points up because y grows downwards.
void Star(Canvas& c, float cx, float cy, float r, Color col) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float rr = i % 2 ? r * 0.45f : r;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  c.FillPolygon(pts, col);
}

namespace {

// Icon names are matched by substring, so a longer name such as "button_pause" finds its icon as
// well as plain "pause".
bool Has(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

void Arc(Canvas& c, float cx, float cy, float r, float a0, float a1, float t, Color col) {
  // Uses pieces about 3 pixels long, but at least 8 so that small arcs stay round. A radius of 28
  // over 2.4 radians gives 67.2 / 3, cut to 22 pieces.
  const int n = std::max(8, static_cast<int>(std::abs(a1 - a0) * r / 3));
  for (int i = 0; i < n; ++i) {
    const float u0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    const float u1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(n);
    c.Line(cx + std::cos(u0) * r, cy + std::sin(u0) * r, cx + std::cos(u1) * r,
           cy + std::sin(u1) * r, t, col);
  }
}

// The point passed as tip is the middle of the head: the apex lies half a size beyond it along
// dir. dir may have any length but zero, as it is normalized first.
void ArrowHead(Canvas& c, Vec2 tip, Vec2 dir, float size, Color col) {
  dir = glm::normalize(dir);
  const Vec2 side{-dir.y, dir.x};
  c.FillPolygon({tip + dir * size * 0.5f, tip - dir * size * 0.5f + side * size * 0.6f,
                 tip - dir * size * 0.5f - side * size * 0.6f},
                col);
}

// Stays within the left half of the square, leaving the right half for the sound waves or the
// cross.
void Speaker(Canvas& c, float s, float ox, float oy, Color col) {
  c.FillPolygon({{ox + s * 0.18f, oy + s * 0.38f},
                 {ox + s * 0.32f, oy + s * 0.38f},
                 {ox + s * 0.5f, oy + s * 0.2f},
                 {ox + s * 0.5f, oy + s * 0.8f},
                 {ox + s * 0.32f, oy + s * 0.62f},
                 {ox + s * 0.18f, oy + s * 0.62f}},
                col);
}

}  // namespace

bool DrawIcon(std::string_view icon, Canvas& c, Color col) {
  const float s = std::min(W(c), H(c));
  const float ox = (W(c) - s) / 2, oy = (H(c) - s) / 2;
  auto P = [&](float x, float y) { return Vec2{ox + x * s, oy + y * s}; };
  const float t = s * 0.1f;
  if (Has(icon, "modes")) {
    // A star: more ways to play.
    Star(c, ox + s * 0.5f, oy + s * 0.53f, s * 0.46f, col);
    return true;
  }
  if (Has(icon, "hint")) {
    // A light bulb.
    const Vec2 b = P(0.5f, 0.42f);
    c.FillCircle(b.x, b.y, s * 0.24f, col);
    c.FillRoundRect(ox + s * 0.38f, oy + s * 0.58f, s * 0.24f, s * 0.14f, s * 0.03f, col);
    c.FillRoundRect(ox + s * 0.4f, oy + s * 0.74f, s * 0.2f, s * 0.06f, s * 0.03f, col);
    c.FillRoundRect(ox + s * 0.43f, oy + s * 0.82f, s * 0.14f, s * 0.05f, s * 0.025f, col);
    for (int i = 0; i < 5; ++i) {
      const float a = -2.8f + static_cast<float>(i) * 0.65f;
      const Vec2 d{std::cos(a), std::sin(a)};
      const Vec2 p0 = b + d * (s * 0.31f), p1 = b + d * (s * 0.4f);
      c.Line(p0.x, p0.y, p1.x, p1.y, t * 0.6f, col);
    }
    return true;
  }
  if (Has(icon, "undo") || Has(icon, "redo")) {
    // A hooked arrow: a half turn on one side, pointing back (undo, to the
    // left) or on (redo, to the right) along its top.
    const float m = Has(icon, "redo") ? -1.0f : 1.0f;
    const Vec2 centre = P(0.5f + 0.08f * m, 0.55f);
    const float r = s * 0.22f;
    if (m > 0)
      Arc(c, centre.x, centre.y, r, -1.5708f, 1.5708f, t, col);
    else
      Arc(c, centre.x, centre.y, r, 1.5708f, 4.7124f, t, col);
    const Vec2 top{centre.x, centre.y - r};
    const Vec2 tip{centre.x - m * s * 0.3f, top.y};
    c.Line(top.x, top.y, tip.x + m * s * 0.08f, tip.y, t, col);
    ArrowHead(c, tip, Vec2{-m, 0}, s * 0.26f, col);
    return true;
  }
  if (Has(icon, "share")) {
    // Three dots joined: the usual sign for passing something on.
    const Vec2 a = P(0.7f, 0.26f), b = P(0.28f, 0.5f), d = P(0.7f, 0.74f);
    c.Line(a.x, a.y, b.x, b.y, t * 0.8f, col);
    c.Line(d.x, d.y, b.x, b.y, t * 0.8f, col);
    for (const Vec2& p : {a, b, d}) c.FillCircle(p.x, p.y, s * 0.11f, col);
    return true;
  }
  if (Has(icon, "restart")) {
    // One turn back round to the start: a nearly whole circle with one head,
    // and the start marked by a dot.
    const Vec2 m = P(0.5f, 0.52f);
    const float r = s * 0.27f;
    Arc(c, m.x, m.y, r, -1.2f, 4.2f, t, col);
    ArrowHead(c, m + Vec2{std::cos(-1.2f), std::sin(-1.2f)} * r,
              {std::cos(-1.2f - 1.57f), std::sin(-1.2f - 1.57f)}, s * 0.24f, col);
    c.FillCircle(m.x, m.y, s * 0.07f, col);
    return true;
  }
  if (Has(icon, "reshuffle") || Has(icon, "shuffle") || Has(icon, "again")) {
    const Vec2 m = P(0.5f, 0.5f);
    const float r = s * 0.28f;
    Arc(c, m.x, m.y, r, 3.5f, 5.9f, t, col);
    Arc(c, m.x, m.y, r, 0.35f, 2.75f, t, col);
    ArrowHead(c, m + Vec2{std::cos(5.9f), std::sin(5.9f)} * r,
              {std::cos(5.9f + 1.57f), std::sin(5.9f + 1.57f)}, s * 0.22f, col);
    ArrowHead(c, m + Vec2{std::cos(2.75f), std::sin(2.75f)} * r,
              {std::cos(2.75f + 1.57f), std::sin(2.75f + 1.57f)}, s * 0.22f, col);
    return true;
  }
  if (Has(icon, "pause")) {
    c.FillRoundRect(ox + s * 0.28f, oy + s * 0.22f, s * 0.15f, s * 0.56f, s * 0.04f, col);
    c.FillRoundRect(ox + s * 0.57f, oy + s * 0.22f, s * 0.15f, s * 0.56f, s * 0.04f, col);
    return true;
  }
  if (Has(icon, "resume") || Has(icon, "start") || Has(icon, "play") || Has(icon, "continue") ||
      Has(icon, "next")) {
    c.FillPolygon({P(0.32f, 0.2f), P(0.32f, 0.8f), P(0.8f, 0.5f)}, col);
    return true;
  }
  if (Has(icon, "home")) {
    c.FillPolygon({P(0.5f, 0.16f), P(0.86f, 0.5f), P(0.14f, 0.5f)}, col);
    c.FillRect(ox + s * 0.24f, oy + s * 0.46f, s * 0.52f, s * 0.36f, col);
    c.FillRect(ox + s * 0.43f, oy + s * 0.6f, s * 0.14f, s * 0.22f, Color{0, 0, 0, 0});
    return true;
  }
  if (Has(icon, "back")) {
    c.Line(ox + s * 0.75f, oy + s * 0.5f, ox + s * 0.3f, oy + s * 0.5f, t * 1.2f, col);
    ArrowHead(c, P(0.28f, 0.5f), {-1, 0}, s * 0.36f, col);
    return true;
  }
  if (Has(icon, "sound_on")) {
    Speaker(c, s, ox, oy, col);
    Arc(c, ox + s * 0.5f, oy + s * 0.5f, s * 0.16f, -0.8f, 0.8f, t * 0.6f, col);
    Arc(c, ox + s * 0.5f, oy + s * 0.5f, s * 0.3f, -0.8f, 0.8f, t * 0.6f, col);
    return true;
  }
  if (Has(icon, "sound_off")) {
    Speaker(c, s, ox, oy, col);
    c.Line(ox + s * 0.6f, oy + s * 0.38f, ox + s * 0.84f, oy + s * 0.62f, t * 0.7f, col);
    c.Line(ox + s * 0.84f, oy + s * 0.38f, ox + s * 0.6f, oy + s * 0.62f, t * 0.7f, col);
    return true;
  }
  if (Has(icon, "help")) {
    Arc(c, ox + s * 0.5f, oy + s * 0.38f, s * 0.16f, 3.4f, 6.9f, t, col);
    c.Line(ox + s * 0.5f, oy + s * 0.54f, ox + s * 0.5f, oy + s * 0.64f, t, col);
    c.FillCircle(ox + s * 0.5f, oy + s * 0.78f, t * 0.6f, col);
    return true;
  }
  if (Has(icon, "easy") || Has(icon, "medium") || Has(icon, "hard")) {
    const int n = Has(icon, "easy") ? 1 : Has(icon, "medium") ? 2 : 3;
    for (int i = 0; i < n; ++i)
      Star(c, ox + s * (0.5f + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 0.3f),
           oy + s * 0.5f, s * (n == 1 ? 0.3f : 0.17f), col);
    return true;
  }
  return false;
}

}  // namespace look
