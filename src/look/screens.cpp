// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Pictures of the screens around the board: backgrounds, the windmill,
// markers, the progress bar, bands, panels and dialogs.
#include <cmath>
#include <vector>

#include "look/pictures.hpp"

namespace look {

namespace {

constexpr Color kCream = Rgb(255, 246, 228);

// The same seed gives the same circles on each call, so a background painted again at another size
// only scales.
void Bokeh(Canvas& c, Color tint, unsigned seed, int count) {
  // Soft light circles, placed by a small fixed generator.
  unsigned s = seed;
  auto rnd = [&s] {
    // Unsigned overflow wraps by definition, and the generator relies on that.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xFFFF) / 65535.0f;
  };
  const float w = W(c), h = H(c);
  for (int i = 0; i < count; ++i) {
    // Declarators are evaluated left to right, so a circle takes its draws as x, y, radius, then
    // the alpha below; another order gives a different picture. The radius lies between 0.04 and
    // 0.16 of the width.
    const float x = rnd() * w, y = rnd() * h, r = (0.04f + rnd() * 0.12f) * w;
    // The rim is the same tint at alpha 0, so the circle fades out without an edge.
    c.FillCircleGradient(x, y, r, WithAlpha(tint, 0.16f + 0.1f * rnd()), WithAlpha(tint, 0));
  }
}

}  // namespace

void MenuBackground(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillGradient(Rgb(255, 236, 205), Rgb(238, 170, 120));
  Bokeh(c, kWhite, 7, 18);
  // A row of faint tile silhouettes along the bottom.
  const float tw = w * 0.12f, th = tw * 1.32f;
  for (int i = -1; i < 10; ++i) {
    // Tiles are 0.138w apart and odd ones sit 0.024w further right; i = 7 starts at 0.99w, so the
    // row reaches the right edge.
    const float x = static_cast<float>(i) * tw * 1.15f + (i % 2) * tw * 0.2f;
    // For i % 3 == 0 the canvas cuts off the tile's bottom fifth; for 2 the tile floats 0.3 of its
    // height above the bottom.
    const float y = h - th * (0.8f + 0.25f * static_cast<float>(i % 3));
    c.FillRoundRect(x, y, tw, th, tw * 0.14f, Color{1, 1, 1, 0.18f});
  }
}

void PlayBackground(Canvas& c, bool summer) {
  const float w = W(c), h = H(c);
  if (summer) {
    // Sky, sea and sand.
    c.FillGradient(Rgb(120, 200, 240), Rgb(200, 236, 250));
    // Halo before disc, and both radii follow the width, so the sun stays round on a tall canvas.
    c.FillCircleGradient(w * 0.82f, h * 0.08f, w * 0.22f, Rgb(255, 246, 190, 0.95f),
                         Rgb(255, 240, 170, 0));
    c.FillCircle(w * 0.82f, h * 0.08f, w * 0.08f, Rgb(255, 236, 150));
    c.FillRect(0, h * 0.2f, w, h * 0.75f, Rgb(70, 170, 210, 0.55f));
    // The last pair of crests lies at 0.86h and 0.91h, still above the sea's lower edge at 0.95h.
    for (int i = 0; i < 6; ++i) {
      const float y = h * (0.26f + 0.12f * static_cast<float>(i));
      c.Line(w * 0.1f, y, w * 0.3f, y, h * 0.004f, Color{1, 1, 1, 0.25f});
      c.Line(w * 0.6f, y + h * 0.05f, w * 0.85f, y + h * 0.05f, h * 0.004f, Color{1, 1, 1, 0.25f});
    }
    // The centre is below the canvas, so only the top of the ellipse shows, as a curved beach over
    // the sea.
    c.FillEllipse(w * 0.5f, h * 1.02f, w * 0.9f, h * 0.1f, Rgb(246, 222, 170));
    return;
  }
  c.FillGradient(Rgb(58, 120, 96), Rgb(30, 78, 64));
  // A felt-like vignette: lighter in the middle.
  c.FillCircleGradient(w * 0.5f, h * 0.48f, h * 0.55f, Rgb(90, 160, 128, 0.45f),
                       Rgb(90, 160, 128, 0));
  Bokeh(c, Rgb(200, 255, 220), 11, 10);
}

// The sails are not painted here; WindmillFan makes them as a separate picture. The first polygon
// is the tower again, slightly wider and 0.02h lower, and serves as its shadow.
void Windmill(Canvas& c) {
  const float w = W(c), h = H(c);
  // A white tower with a red cap, a door and a window, seen from the front.
  c.FillPolygon({{w * 0.36f, h * 0.26f},
                 {w * 0.64f, h * 0.26f},
                 {w * 0.74f, h * 0.98f},
                 {w * 0.26f, h * 0.98f}},
                Rgb(120, 90, 70, 0.35f));
  c.FillPolygon({{w * 0.37f, h * 0.24f},
                 {w * 0.63f, h * 0.24f},
                 {w * 0.72f, h * 0.96f},
                 {w * 0.28f, h * 0.96f}},
                Rgb(252, 246, 236));
  c.FillPolygon({{w * 0.5f, h * 0.24f},
                 {w * 0.63f, h * 0.24f},
                 {w * 0.72f, h * 0.96f},
                 {w * 0.5f, h * 0.96f}},
                Rgb(226, 214, 200));
  // The cap's base at 0.27h lies below the tower's top at 0.24h and so covers that edge.
  c.FillPolygon({{w * 0.32f, h * 0.27f}, {w * 0.68f, h * 0.27f}, {w * 0.5f, h * 0.1f}},
                Rgb(206, 80, 60));
  c.FillRoundRect(w * 0.44f, h * 0.76f, w * 0.12f, h * 0.2f, w * 0.06f, Rgb(140, 90, 56));
  c.FillCircle(w * 0.5f, h * 0.5f, w * 0.05f, Rgb(110, 160, 200));
}

void WindmillFan(Canvas& c) {
  const float w = W(c), h = H(c), m = std::min(w, h);
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 1.5707963f + 0.6f;
    // d runs along the blade and s is d turned by a right angle, so the corners are given as
    // distances along and across it. The furthest corner, 0.48m along and 0.1m across, is about
    // 0.49m from the centre, so a blade fits the canvas at any angle.
    const Vec2 d{std::cos(a), std::sin(a)}, s{-d.y, d.x};
    const Vec2 o{w / 2, h / 2};
    c.FillPolygon({o + d * (m * 0.06f), o + d * (m * 0.48f) + s * (m * 0.1f),
                   o + d * (m * 0.48f) - s * (m * 0.02f), o + d * (m * 0.06f) - s * (m * 0.05f)},
                  Rgb(255, 250, 240, 0.9f));
    c.Line(o.x, o.y, o.x + d.x * m * 0.48f, o.y + d.y * m * 0.48f, m * 0.02f,
           Rgb(150, 96, 60, 0.9f));
  }
  // Last, to hide the blades' inner ends, which begin 0.06m from the centre.
  c.FillCircle(w / 2, h / 2, m * 0.06f, Rgb(150, 96, 60));
}

void Marker(Canvas& c, int kind) {
  // Countdown marker: a round clock face; hurry is red, paused is grey.
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.46f;
  // Values other than 1 and 2 share the orange ring, so kinds 0 and 3 come out the same.
  const Color ring = kind == 1   ? Rgb(222, 60, 50)
                     : kind == 2 ? Rgb(140, 140, 150)
                                 : Rgb(255, 170, 40);
  c.FillCircle(w / 2, h / 2 + r * 0.08f, r, Color{0, 0, 0, 0.25f});
  c.FillCircle(w / 2, h / 2, r, ring);
  c.FillCircle(w / 2, h / 2, r * 0.78f, kCream);
  if (kind == 2) {
    c.FillRoundRect(w / 2 - r * 0.36f, h / 2 - r * 0.4f, r * 0.24f, r * 0.8f, r * 0.06f, ring);
    c.FillRoundRect(w / 2 + r * 0.12f, h / 2 - r * 0.4f, r * 0.24f, r * 0.8f, r * 0.06f, ring);
    return;
  }
  c.Line(w / 2, h / 2, w / 2, h / 2 - r * 0.55f, r * 0.14f, kInk);
  c.Line(w / 2, h / 2, w / 2 + r * 0.4f, h / 2 + r * 0.1f, r * 0.14f, kInk);
  c.FillCircle(w / 2, h / 2, r * 0.1f, kInk);
  if (kind == 1) c.FillCircle(w / 2 + r * 0.75f, h / 2 - r * 0.75f, r * 0.22f, Rgb(255, 220, 60));
}

void Panel(Canvas& c, Color top, Color bottom, Color edge) {
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.08f;
  c.FillRoundRect(0, h * 0.015f, w, h * 0.985f, r, Color{0, 0, 0, 0.25f});
  c.FillRoundRectGradient(0, 0, w, h * 0.985f, r, top, bottom);
  // The inset uses the width on both axes, so the line keeps one distance from the sides, the top
  // and the bottom.
  c.StrokeRoundRect(w * 0.02f, w * 0.02f, w * 0.96f, h * 0.985f - w * 0.04f, r * 0.8f,
                    std::max(2.0f, w * 0.012f), edge);
}

Slices DialogPanel(Canvas& c) {
  Panel(c, Rgb(255, 250, 238), Rgb(250, 232, 200), Rgb(220, 170, 100));
  // The margin must exceed Panel's corner radius, 0.08 of the shorter side, or the corners would
  // be stretched. For a side of 320 the radius is 25.6 and the margin 38.
  const int m = static_cast<int>(std::min(W(c), H(c)) * 0.12f);
  return Slices{m, m, m, m};
}

void Chip(Canvas& c) {
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.2f;
  c.FillRoundRect(0, h * 0.06f, w, h * 0.94f, r, Color{0, 0, 0, 0.18f});
  c.FillRoundRect(0, 0, w, h * 0.94f, r, Color{1, 1, 1, 1});
}

void HudBand(Canvas& c, bool top) {
  const float w = W(c), h = H(c), r = h * 0.16f;
  // Rounded on the side facing the board; the shadow falls that way too.
  const float sh = h * 0.05f;
  if (top) {
    // Starting at -r pushes the upper rounded corners off the canvas, so the band looks square at
    // the screen's edge. With h = 100 the band ends at 95 and the shadow at 99.
    c.FillRoundRect(0, -r, w, h + r - sh * 0.2f, r, Color{0, 0, 0, 0.22f});
    c.FillRoundRectGradient(0, -r, w, h + r - sh, r, Rgb(255, 250, 238), Rgb(246, 232, 204));
    c.StrokeRoundRect(w * 0.012f, -r, w * 0.976f, h + r - sh - w * 0.012f, r * 0.85f,
                      std::max(2.0f, h * 0.018f), Rgb(214, 170, 104));
  } else {
    c.FillRoundRect(0, sh * 0.2f, w, h + r, r, Color{0, 0, 0, 0.22f});
    // Mirror of the top band: the extra r of height moves the lower corners off the canvas.
    c.FillRoundRectGradient(0, sh, w, h + r, r, Rgb(255, 250, 238), Rgb(246, 232, 204));
    c.StrokeRoundRect(w * 0.012f, sh + w * 0.012f, w * 0.976f, h + r, r * 0.85f,
                      std::max(2.0f, h * 0.018f), Rgb(214, 170, 104));
  }
}

Slices BarTrack(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillRoundRect(0, 0, w, h, h / 2, Rgb(120, 80, 40, 0.28f));
  c.FillRoundRect(h * 0.12f, h * 0.18f, w - h * 0.24f, h * 0.7f, h * 0.35f, Rgb(90, 56, 24, 0.18f));
  // The ends are half circles of radius h / 2, so the end slices are that, rounded up, plus one
  // pixel: 14 for a height of 25. The other two slices are zero.
  const int e = static_cast<int>(std::ceil(h / 2)) + 1;
  return Slices{e, 0, e, 0};
}

Slices BarFill(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillRoundRectGradient(0, 0, w, h, h / 2, Rgb(140, 220, 90), Rgb(60, 160, 60));
  c.FillRoundRect(h * 0.3f, h * 0.14f, w - h * 0.6f, h * 0.3f, h * 0.15f, Color{1, 1, 1, 0.45f});
  c.StrokeRoundRect(0.5f, 0.5f, w - 1, h - 1, h / 2, std::max(1.0f, h * 0.08f),
                    Rgb(40, 120, 40, 0.6f));
  // Same ends as BarTrack, so fill and track keep matching caps at equal heights.
  const int e = static_cast<int>(std::ceil(h / 2)) + 1;
  return Slices{e, 0, e, 0};
}

void Badge(Canvas& c) {
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.46f;
  c.FillCircle(w / 2, h / 2 + r * 0.08f, r, Color{0, 0, 0, 0.25f});
  c.FillCircle(w / 2, h / 2, r, kWhite);
  c.FillCircleGradient(w / 2, h / 2, r * 0.84f, Rgb(250, 90, 70), Rgb(206, 46, 40));
}

void Ribbon(Canvas& c, Color base) {
  const float w = W(c), h = H(c);
  // With h = 100 a tail runs from 0 to 77 and the band starts at 55, so 22 pixels are tucked under
  // it. The band needs a width above 1.1h to have any length.
  const float tail = h * 0.55f;
  // Folded tails with a notch, behind the band.
  const Color back = Shade(base, 0.68f);
  c.FillPolygon({{0, h * 0.3f},
                 {tail * 1.4f, h * 0.3f},
                 {tail * 1.4f, h * 0.96f},
                 {0, h * 0.96f},
                 {tail * 0.45f, h * 0.63f}},
                back);
  c.FillPolygon({{w, h * 0.3f},
                 {w - tail * 1.4f, h * 0.3f},
                 {w - tail * 1.4f, h * 0.96f},
                 {w, h * 0.96f},
                 {w - tail * 0.45f, h * 0.63f}},
                back);
  // Ends 0.08h below the band drawn next, which leaves a dark lower rim.
  c.FillRoundRect(tail, h * 0.06f, w - 2 * tail, h * 0.8f, h * 0.12f, Shade(base, 0.6f));
  c.FillRoundRectGradient(tail, 0, w - 2 * tail, h * 0.78f, h * 0.12f, Shade(base, 1.2f), base);
  c.StrokeRoundRect(tail + h * 0.06f, h * 0.06f, w - 2 * tail - h * 0.12f, h * 0.66f, h * 0.08f,
                    std::max(1.5f, h * 0.025f), Color{1, 1, 1, 0.45f});
  // The star spans 0.28h to 0.54h from the side, between the tip of the notch at 0.25h and the
  // band at 0.55h.
  for (float x : {tail * 0.75f, w - tail * 0.75f})
    Star(c, x, h * 0.62f, h * 0.13f, Rgb(255, 236, 150));
}

void EndPanel(Canvas& c, bool won) {
  const float w = W(c), h = H(c);
  Panel(c, Rgb(255, 250, 238), Rgb(248, 228, 192), won ? Rgb(226, 170, 60) : Rgb(170, 150, 140));
  // A header strip behind the title.
  const Color band = won ? Rgb(240, 150, 40) : Rgb(120, 110, 130);
  c.FillRoundRect(w * 0.08f, h * 0.1f, w * 0.84f, h * 0.2f, h * 0.05f, Shade(band, 0.7f));
  c.FillRoundRectGradient(w * 0.08f, h * 0.09f, w * 0.84f, h * 0.19f, h * 0.05f, Shade(band, 1.25f),
                          band);
  if (won) {
    for (int i = 0; i < 3; ++i)
      Star(c, w * (0.38f + 0.12f * static_cast<float>(i)), h * 0.47f, h * (i == 1 ? 0.09f : 0.07f),
           Rgb(250, 190, 40));
  } else {
    // A stopped clock.
    c.FillCircle(w / 2, h * 0.48f, h * 0.09f, Rgb(170, 160, 170));
    c.FillCircle(w / 2, h * 0.48f, h * 0.07f, kCream);
    c.Line(w / 2, h * 0.48f, w / 2, h * 0.43f, h * 0.012f, kInk);
    c.Line(w / 2, h * 0.48f, w / 2 + h * 0.035f, h * 0.5f, h * 0.012f, kInk);
  }
}

void Placeholder(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillRoundRect(0, 0, w, h, std::min(w, h) * 0.12f, Rgb(255, 248, 236, 0.9f));
  c.StrokeRoundRect(1, 1, w - 2, h - 2, std::min(w, h) * 0.12f,
                    std::max(1.0f, std::min(w, h) * 0.03f), Rgb(214, 180, 140));
}

}  // namespace look
