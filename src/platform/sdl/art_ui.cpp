// Pictures of the screens around the board: backgrounds, buttons and their
// icons, markers, the progress bar, dialogs, bonus cards and the help page.
// Names that this file does not know get a quiet neutral panel.
#include <cstdlib>

#include "platform/sdl/art.hpp"

namespace pp::sdl {

namespace {

// Color takes its channels as fractions from 0 to 1, while Rgb takes them from 0 to 255 with an
// optional alpha that is still a fraction, as in Rgb(255, 246, 190, 0.95f).
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCream = Rgb(255, 246, 228);
constexpr Color kBrown = Rgb(120, 62, 22);
constexpr Color kInk = Rgb(62, 40, 22);

// A plain substring test, so one name can answer to several parts. The chains of tests in DrawIcon
// and DrawPicture therefore depend on their order: the first match decides.
bool Has(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

// The size as float, so that the layout fractions below are not cut by integer division: half of a
// width of 101 is 50.5, not 50.
float W(const Canvas& c) { return static_cast<float>(c.width()); }
float H(const Canvas& c) { return static_cast<float>(c.height()); }

// ---- icons ------------------------------------------------------------------

void Star(Canvas& c, float cx, float cy, float r, Color col) {
  // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The first
  // lies at -90 degrees, which is straight up because y grows downward, so the star stands on two
  // points.
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float rr = i % 2 ? r * 0.45f : r;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  c.FillPolygon(pts, col);
}

// Strokes an arc as short chords. Angles are in radians and grow clockwise on screen, since y
// points down. The chord count follows the arc's length, about one per 3 pixels and never under 8:
// r = 28 from 3.5 to 5.9 gives 2.4 * 28 / 3, so 22 chords. Only the count uses abs, so a1 may also
// be smaller than a0.
void Arc(Canvas& c, float cx, float cy, float r, float a0, float a1, float t, Color col) {
  const int n = std::max(8, static_cast<int>(std::abs(a1 - a0) * r / 3));
  for (int i = 0; i < n; ++i) {
    const float u0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    const float u1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(n);
    c.Line(cx + std::cos(u0) * r, cy + std::sin(u0) * r, cx + std::cos(u1) * r,
           cy + std::sin(u1) * r, t, col);
  }
}

// `tip` is the middle of the head along its direction, not its point: the point lies half of
// `size` ahead of it and the base half of `size` behind. `dir` may have any length except zero,
// which cannot be normalized.
void ArrowHead(Canvas& c, Vec2 tip, Vec2 dir, float size, Color col) {
  dir = glm::normalize(dir);
  const Vec2 side{-dir.y, dir.x};
  c.FillPolygon({tip + dir * size * 0.5f, tip - dir * size * 0.5f + side * size * 0.6f,
                 tip - dir * size * 0.5f - side * size * 0.6f},
                col);
}

// `s` is the side of the icon's square and (ox, oy) its top left corner, as DrawIcon works them
// out. The shape ends at half the width, leaving the right half for the sound waves or the cross.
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

// Draws the first icon whose word occurs in `icon`, so callers may pass a whole picture name such
// as "button_sound_off". The drawing fills the largest centred square: on a 120 x 80 canvas s =
// 80, ox = 20 and oy = 0. False means that no word matched and the canvas was left untouched.
bool DrawIcon(std::string_view icon, Canvas& c, Color col) {
  const float s = std::min(W(c), H(c));
  const float ox = (W(c) - s) / 2, oy = (H(c) - s) / 2;
  // Maps a point given in fractions of the icon's square to canvas pixels.
  auto P = [&](float x, float y) { return Vec2{ox + x * s, oy + y * s}; };
  const float t = s * 0.1f;
  if (Has(icon, "hint")) {
    // A light bulb.
    const Vec2 b = P(0.5f, 0.42f);
    c.FillCircle(b.x, b.y, s * 0.24f, col);
    c.FillRoundRect(ox + s * 0.38f, oy + s * 0.58f, s * 0.24f, s * 0.14f, s * 0.03f, col);
    c.FillRoundRect(ox + s * 0.4f, oy + s * 0.74f, s * 0.2f, s * 0.06f, s * 0.03f, col);
    c.FillRoundRect(ox + s * 0.43f, oy + s * 0.82f, s * 0.14f, s * 0.05f, s * 0.025f, col);
    // Five rays fan out over the top of the bulb, from -2.8 to -0.2 radians. They start at 0.31 s,
    // clear of the glass, whose radius is 0.24 s.
    for (int i = 0; i < 5; ++i) {
      const float a = -2.8f + static_cast<float>(i) * 0.65f;
      const Vec2 d{std::cos(a), std::sin(a)};
      const Vec2 p0 = b + d * (s * 0.31f), p1 = b + d * (s * 0.4f);
      c.Line(p0.x, p0.y, p1.x, p1.y, t * 0.6f, col);
    }
    return true;
  }
  if (Has(icon, "reshuffle") || Has(icon, "shuffle") || Has(icon, "again")) {
    const Vec2 m = P(0.5f, 0.5f);
    const float r = s * 0.28f;
    // The two arcs leave gaps of about 0.75 radians, from 5.9 round to 0.35 and from 2.75 to 3.5,
    // which give the arrow heads room.
    Arc(c, m.x, m.y, r, 3.5f, 5.9f, t, col);
    Arc(c, m.x, m.y, r, 0.35f, 2.75f, t, col);
    // Each head sits on the end of its arc. Adding 1.57, a quarter turn, to the end's angle gives
    // the tangent, so the head points the way the arc runs. The angles here must match the arcs'
    // ends above.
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
    // The hook of the question mark: it starts at the left, runs over the top and stops at the
    // lower right (6.9 is 0.62 past a full turn). The stem then starts at 0.54 s, the bottom of
    // the same circle (0.38 + 0.16).
    Arc(c, ox + s * 0.5f, oy + s * 0.38f, s * 0.16f, 3.4f, 6.9f, t, col);
    c.Line(ox + s * 0.5f, oy + s * 0.54f, ox + s * 0.5f, oy + s * 0.64f, t, col);
    c.FillCircle(ox + s * 0.5f, oy + s * 0.78f, t * 0.6f, col);
    return true;
  }
  if (Has(icon, "easy") || Has(icon, "medium") || Has(icon, "hard")) {
    const int n = Has(icon, "easy") ? 1 : Has(icon, "medium") ? 2 : 3;
    // The row is centred on the middle of the square: (n - 1) / 2 is divided as float, so two
    // stars land at 0.35 and 0.65 of the side and three at 0.2, 0.5 and 0.8. A single star is
    // drawn larger.
    for (int i = 0; i < n; ++i)
      Star(c, ox + s * (0.5f + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 0.3f),
           oy + s * 0.5f, s * (n == 1 ? 0.3f : 0.17f), col);
    return true;
  }
  return false;
}

namespace {

// A pill button with a lip, a gloss and a round badge on the left for its
// icon (the label is the button's own text, drawn over the picture).
void Button(Fonts& fonts, Canvas& c, Color base, std::string_view icon, const char32_t* emoji) {
  const float w = W(c), h = H(c);
  // Sides less than 2 pixels apart count as a square, so a size rounded unevenly still gives a
  // round button with its icon in the middle instead of a pill with a badge.
  const bool round = std::abs(w - h) < 2;
  // The lip is the strip by which the dark under-shape shows below the body. Both have the height
  // bh: at h = 100 the lip is 7, the body covers 0 to 93 and the under-shape 7 to 100, so together
  // they just fill the canvas.
  const float lip = std::max(2.0f, h * 0.07f);
  const float bh = h - lip;
  const float r = round ? w / 2 : bh / 2;
  c.FillRoundRect(0, lip, w, bh, r, Shade(base, 0.62f));
  c.FillRoundRectGradient(0, 0, w, bh, r, Shade(base, 1.22f), Shade(base, 0.92f));
  c.FillRoundRect(w * 0.06f, bh * 0.07f, w * 0.88f, bh * 0.4f, r * 0.8f, Color{1, 1, 1, 0.2f});
  c.StrokeRoundRect(1, 1, w - 2, bh - 2, r, std::max(1.0f, h * 0.025f), Color{1, 1, 1, 0.35f});
  if (round) {
    // The icon gets a canvas of its own because DrawIcon fits itself to the whole canvas it is
    // given. It is then drawn at its own size on a rounded position, so its pixels are not smeared
    // across two.
    Canvas ic(static_cast<int>(w * 0.62f), static_cast<int>(bh * 0.62f));
    DrawIcon(icon, ic, kWhite);
    c.Draw(ic, std::round((w - W(ic)) / 2), std::round((bh - H(ic)) / 2), W(ic), H(ic));
    return;
  }
  const float d = bh * 0.74f;
  const float bx = bh * 0.14f + d / 2, by = bh / 2;
  c.FillCircle(bx, by, d / 2, Color{1, 1, 1, 0.28f});
  // Only the first code point of `emoji` is used. When the fonts give back an empty canvas,
  // control falls through to the drawn icon below.
  if (emoji) {
    Canvas e = fonts.Emoji(emoji[0], static_cast<int>(d * 0.74f));
    if (!e.empty()) {
      c.Draw(e, std::round(bx - W(e) / 2), std::round(by - H(e) / 2), W(e), H(e));
      return;
    }
  }
  Canvas ic(static_cast<int>(d * 0.78f), static_cast<int>(d * 0.78f));
  DrawIcon(icon, ic, kWhite);
  c.Draw(ic, std::round(bx - W(ic) / 2), std::round(by - H(ic) / 2), W(ic), H(ic));
}

void MahjongBadge(Fonts& fonts, Canvas& c) {
  // The Mahjong button's badge: a tiny red-dragon tile.
  const float h = H(c) * 0.93f;
  // These lines repeat the badge geometry of Button, which must have painted the pill first. The
  // 0.93 in h is what Button's lip of 0.07 leaves for the body, and 0.74 and 0.14 are its badge
  // diameter and left inset. Change them together, or the tile slides off the badge. The match is
  // exact once the lip is over its 2 pixel minimum, from a height of 29 on.
  const float d = h * 0.74f;
  const float bx = h * 0.14f + d / 2, by = h / 2;
  const float tw = d * 0.62f, th = d * 0.8f;
  c.FillRoundRect(bx - tw / 2, by - th / 2 + d * 0.04f, tw, th, tw * 0.15f, Rgb(24, 100, 72));
  c.FillRoundRect(bx - tw / 2, by - th / 2, tw, th * 0.93f, tw * 0.15f, Rgb(255, 250, 236));
  TextStyle st;
  st.face = Face::Cjk;
  st.size = static_cast<int>(th * 0.62f);
  st.color = Rgb(200, 38, 44);
  // An outline in the text's own colour only thickens the strokes, which keeps the sign readable
  // at this small size.
  st.outline = std::max(0.5f, th * 0.02f);
  st.outlineColor = st.color;
  fonts.DrawText(c, U"中", st, bx, by - th * 0.02f);
}

void Bokeh(Canvas& c, Color tint, unsigned seed, int count) {
  // Soft light circles, placed by a small fixed generator.
  unsigned s = seed;
  // A linear congruential generator: unsigned overflow wraps by definition, so a seed gives the
  // same circles on every platform. The lowest 8 bits are shifted away, as they repeat after short
  // periods in such a generator, and the next 16 become a number from 0 to 1 inclusive.
  auto rnd = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xFFFF) / 65535.0f;
  };
  const float w = W(c), h = H(c);
  for (int i = 0; i < count; ++i) {
    // Each circle takes four numbers in a fixed order: x, y, the radius (0.04 to 0.16 of the
    // width) and, in the next statement, the opacity (0.16 to 0.26). Taking one more or one less
    // would move every circle after the first.
    const float x = rnd() * w, y = rnd() * h, r = (0.04f + rnd() * 0.12f) * w;
    c.FillCircleGradient(x, y, r, WithAlpha(tint, 0.16f + 0.1f * rnd()), WithAlpha(tint, 0));
  }
}

void MenuBackground(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillGradient(Rgb(255, 236, 205), Rgb(238, 170, 120));
  Bokeh(c, kWhite, 7, 18);
  // A row of faint tile silhouettes along the bottom.
  const float tw = w * 0.12f, th = tw * 1.32f;
  // Tiles follow each other at 1.15 tile widths, odd ones pushed a little further. At w = 1000 a
  // tile is 120 wide and the step 138, so i = 7 starts at 966 + 24 = 990 and still fills the right
  // edge. Their tops cycle through 0.8, 1.05 and 1.3 tile heights above the bottom. What falls
  // outside the canvas is left to clipping.
  for (int i = -1; i < 10; ++i) {
    const float x = static_cast<float>(i) * tw * 1.15f + (i % 2) * tw * 0.2f;
    const float y = h - th * (0.8f + 0.25f * static_cast<float>(i % 3));
    c.FillRoundRect(x, y, tw, th, tw * 0.14f, Color{1, 1, 1, 0.18f});
  }
}

void PlayBackground(Canvas& c, bool summer) {
  const float w = W(c), h = H(c);
  if (summer) {
    // Sky, sea and sand.
    c.FillGradient(Rgb(120, 200, 240), Rgb(200, 236, 250));
    c.FillCircleGradient(w * 0.82f, h * 0.08f, w * 0.22f, Rgb(255, 246, 190, 0.95f),
                         Rgb(255, 240, 170, 0));
    c.FillCircle(w * 0.82f, h * 0.08f, w * 0.08f, Rgb(255, 236, 150));
    c.FillRect(0, h * 0.2f, w, h * 0.75f, Rgb(70, 170, 210, 0.55f));
    // Six pairs of faint wave lines, 0.12 of the height apart. The right one of a pair lies 0.05
    // lower than the left, so the lines don't join into rows across the screen.
    for (int i = 0; i < 6; ++i) {
      const float y = h * (0.26f + 0.12f * static_cast<float>(i));
      c.Line(w * 0.1f, y, w * 0.3f, y, h * 0.004f, Color{1, 1, 1, 0.25f});
      c.Line(w * 0.6f, y + h * 0.05f, w * 0.85f, y + h * 0.05f, h * 0.004f, Color{1, 1, 1, 0.25f});
    }
    c.FillEllipse(w * 0.5f, h * 1.02f, w * 0.9f, h * 0.1f, Rgb(246, 222, 170));
    return;
  }
  c.FillGradient(Rgb(58, 120, 96), Rgb(30, 78, 64));
  // A felt-like vignette: lighter in the middle.
  c.FillCircleGradient(w * 0.5f, h * 0.48f, h * 0.55f, Rgb(90, 160, 128, 0.45f),
                       Rgb(90, 160, 128, 0));
  Bokeh(c, Rgb(200, 255, 220), 11, 10);
}

void Windmill(Canvas& c) {
  // The layers go from back to front: a translucent shadow set slightly down, the white tower, its
  // darker right half, the cap, the door and the window. The sails are not part of this picture;
  // WindmillFan paints them.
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
  // The shaded side reuses the right-hand corners of the white tower, so the two polygons have to
  // be changed together.
  c.FillPolygon({{w * 0.5f, h * 0.24f},
                 {w * 0.63f, h * 0.24f},
                 {w * 0.72f, h * 0.96f},
                 {w * 0.5f, h * 0.96f}},
                Rgb(226, 214, 200));
  c.FillPolygon({{w * 0.32f, h * 0.27f}, {w * 0.68f, h * 0.27f}, {w * 0.5f, h * 0.1f}},
                Rgb(206, 80, 60));
  c.FillRoundRect(w * 0.44f, h * 0.76f, w * 0.12f, h * 0.2f, w * 0.06f, Rgb(140, 90, 56));
  c.FillCircle(w * 0.5f, h * 0.5f, w * 0.05f, Rgb(110, 160, 200));
}

void WindmillFan(Canvas& c) {
  const float w = W(c), h = H(c), m = std::min(w, h);
  // Four sails a quarter turn apart, the first tilted by 0.6 radians. `d` points along the sail
  // and `s` across it; the sail is wider on one side of its spar. Its farthest corner is
  // sqrt(0.48² + 0.1²) = 0.49 of the shorter side from the centre, under the 0.5 available, so no
  // sail is cut off whatever the angle.
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 1.5707963f + 0.6f;
    const Vec2 d{std::cos(a), std::sin(a)}, s{-d.y, d.x};
    const Vec2 o{w / 2, h / 2};
    c.FillPolygon({o + d * (m * 0.06f), o + d * (m * 0.48f) + s * (m * 0.1f),
                   o + d * (m * 0.48f) - s * (m * 0.02f), o + d * (m * 0.06f) - s * (m * 0.05f)},
                  Rgb(255, 250, 240, 0.9f));
    c.Line(o.x, o.y, o.x + d.x * m * 0.48f, o.y + d.y * m * 0.48f, m * 0.02f,
           Rgb(150, 96, 60, 0.9f));
  }
  c.FillCircle(w / 2, h / 2, m * 0.06f, Rgb(150, 96, 60));
}

void Marker(Canvas& c, int kind) {
  // Countdown marker: a round clock face; hurry is red, paused is grey.
  const float w = W(c), h = H(c), r = std::min(w, h) * 0.46f;
  const Color ring = kind == 1   ? Rgb(222, 60, 50)
                     : kind == 2 ? Rgb(140, 140, 150)
                                 : Rgb(255, 170, 40);
  c.FillCircle(w / 2, h / 2 + r * 0.08f, r, Color{0, 0, 0, 0.25f});
  c.FillCircle(w / 2, h / 2, r, ring);
  c.FillCircle(w / 2, h / 2, r * 0.78f, kCream);
  // The paused face shows two bars instead of hands, in the grey of its ring, and skips the hurry
  // dot.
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
  // The shadow shows in the bottom 1.5 percent of the height, 13.5 pixels at h = 900, which the
  // panel itself leaves free.
  c.FillRoundRect(0, h * 0.015f, w, h * 0.985f, r, Color{0, 0, 0, 0.25f});
  c.FillRoundRectGradient(0, 0, w, h * 0.985f, r, top, bottom);
  // The border is inset by a fraction of the width on all four sides, so its distance from the
  // edge is the same above and beside even on a tall panel.
  c.StrokeRoundRect(w * 0.02f, w * 0.02f, w * 0.96f, h * 0.985f - w * 0.04f, r * 0.8f,
                    std::max(2.0f, w * 0.012f), edge);
}

void CardFace(Fonts& fonts, Canvas& c, std::string_view name) {
  const float w = W(c), h = H(c);
  const float r = w * 0.1f;
  c.FillRoundRectGradient(0, 0, w, h, r, Rgb(255, 251, 236), Rgb(250, 228, 180));
  c.StrokeRoundRect(w * 0.05f, w * 0.05f, w * 0.9f, h - w * 0.1f, r * 0.7f,
                    std::max(1.5f, w * 0.03f), Rgb(222, 164, 60));
  Color badge = Rgb(70, 150, 230);
  std::u32string label;
  std::string icon;
  if (Has(name, "hint")) {
    badge = Rgb(250, 176, 40), label = U"+1", icon = "hint";
  } else if (Has(name, "reshuffle")) {
    badge = Rgb(120, 190, 80), label = U"+1", icon = "reshuffle";
  } else {
    // The seconds are the digits after the first underscore: "bonus_15" gives 15, the label "+15s"
    // and the purple badge. atoi stops at the first character that is not a digit and gives 0 when
    // there is none. The view is copied into a string because atoi needs a terminating zero.
    int secs = std::atoi(std::string(name.substr(name.find('_') + 1)).c_str());
    label = U"+" + Utf32(std::to_string(secs)) + U"s";
    // The limits are tested from the largest down, so each colour covers the range up to the next
    // limit; 15 to 19 seconds share one.
    badge = secs >= 20   ? Rgb(226, 80, 120)
            : secs >= 15 ? Rgb(160, 100, 220)
            : secs >= 10 ? Rgb(60, 170, 200)
                         : Rgb(70, 150, 230);
    icon = "clock";
  }
  const float cy = h * 0.4f, br = w * 0.3f;
  c.FillCircle(w / 2, cy + br * 0.06f, br, Color{0, 0, 0, 0.18f});
  c.FillCircleGradient(w / 2, cy, br, Shade(badge, 1.25f), badge);
  // A square of 1.3 badge radii has a diagonal of about 1.84 radii, less than the badge's diameter
  // of 2, so even its corners stay inside the circle.
  Canvas ic(static_cast<int>(br * 1.3f), static_cast<int>(br * 1.3f));
  // DrawIcon has no clock and would leave the canvas empty, so the clock is drawn here.
  if (icon == "clock") {
    const float s = W(ic);
    ic.StrokeCircle(s / 2, s / 2, s * 0.36f, s * 0.09f, kWhite);
    ic.Line(s / 2, s / 2, s / 2, s * 0.26f, s * 0.08f, kWhite);
    ic.Line(s / 2, s / 2, s * 0.68f, s * 0.58f, s * 0.08f, kWhite);
  } else {
    DrawIcon(icon, ic, kWhite);
  }
  c.Draw(ic, std::round(w / 2 - W(ic) / 2), std::round(cy - H(ic) / 2), W(ic), H(ic));
  TextStyle st;
  st.face = Face::SansBold;
  st.size = static_cast<int>(w * 0.26f);
  st.color = Shade(badge, 0.7f);
  fonts.DrawText(c, label, st, w / 2, h * 0.8f, w * 0.86f);
}

void CardBack(Canvas& c) {
  const float w = W(c), h = H(c), r = w * 0.1f;
  c.FillRoundRectGradient(0, 0, w, h, r, Rgb(236, 96, 80), Rgb(176, 48, 56));
  c.StrokeRoundRect(w * 0.07f, w * 0.07f, w * 0.86f, h - w * 0.14f, r * 0.7f,
                    std::max(1.5f, w * 0.03f), Rgb(255, 214, 120));
  Star(c, w / 2, h / 2, w * 0.26f, Rgb(255, 214, 120));
  Star(c, w / 2, h / 2, w * 0.13f, Rgb(255, 240, 190));
}

// The rules on one page, with a drawn board showing a link with two turns.
void HelpPage(Fonts& fonts, Canvas& c) {
  const float w = W(c), h = H(c);
  Panel(c, Rgb(255, 250, 238), Rgb(250, 232, 200), Rgb(220, 170, 100));
  TextStyle title;
  title.face = Face::SansBold;
  title.size = static_cast<int>(w * 0.075f);
  title.color = kBrown;
  fonts.DrawText(c, U"How to play", title, w / 2, h * 0.07f, w * 0.9f);

  // Example board: 5 x 4 cells; the two red tiles are linked over the top
  // with two turns, since every shorter path is blocked.
  const int cols = 5, rows = 4;
  // Everything on the board is measured in cells a tenth of the page wide. At the 640 x 900 that
  // PictureSize gives for "help", a cell is 64 x 83.2 and the board of 5 columns starts at x = 160
  // and y = 117.
  const float cw = w * 0.1f, ch = cw * 1.3f;
  const float bx = (w - cw * cols) / 2, by = h * 0.13f;
  // Grey tiles as {column, row}. Row 0 and the cells (1, 1) and (3, 1) have to stay free, because
  // the drawn link runs through them. The tiles (2, 1), (2, 2) and (2, 3) block the shorter ways
  // between the two red ones, which the example relies on.
  const int wall[][2] = {{2, 1}, {2, 2}, {2, 3}, {0, 1}, {0, 2}, {4, 2}, {4, 3}, {3, 3}, {0, 3}};
  // The centre of a cell in pixels: at 640 x 900, cell(1, 2) is x = 160 + 1.5 * 64 = 256 and y =
  // 117 + 2.5 * 83.2 = 325.
  auto cell = [&](int x, int y) {
    return Vec2{bx + (static_cast<float>(x) + 0.5f) * cw, by + (static_cast<float>(y) + 0.5f) * ch};
  };
  auto tile = [&](int x, int y, Color face, bool mark) {
    const Vec2 p = cell(x, y);
    // The green body reaches 0.48 of a cell below the centre and the pale face only 0.40, so a
    // green edge of 0.08 shows underneath and gives the tile its thickness.
    c.FillRoundRect(p.x - cw * 0.44f, p.y - ch * 0.42f, cw * 0.88f, ch * 0.9f, cw * 0.12f,
                    Rgb(34, 128, 96));
    c.FillRoundRect(p.x - cw * 0.44f, p.y - ch * 0.46f, cw * 0.88f, ch * 0.86f, cw * 0.12f,
                    Rgb(255, 250, 236));
    c.FillCircle(p.x, p.y - ch * 0.03f, cw * 0.22f, face);
    if (mark)
      c.StrokeRoundRect(p.x - cw * 0.5f, p.y - ch * 0.52f, cw, ch * 1.02f, cw * 0.15f, cw * 0.07f,
                        Rgb(255, 190, 40));
  };
  for (auto& wxy : wall) tile(wxy[0], wxy[1], Rgb(150, 160, 175), false);
  const Vec2 a = cell(1, 2), c1 = cell(1, 0), c2 = cell(3, 0), b = cell(3, 2);
  const float lt = cw * 0.1f;
  // Each of the three legs is drawn as a wide translucent glow with a solid line on top.
  for (auto [p, q] : {std::pair{a, c1}, std::pair{c1, c2}, std::pair{c2, b}}) {
    c.Line(p.x, p.y, q.x, q.y, lt * 2.2f, Rgb(255, 200, 60, 0.45f));
    c.Line(p.x, p.y, q.x, q.y, lt, Rgb(255, 140, 30));
  }
  // The red tiles come after the link, which starts and ends at their centres; drawn earlier, they
  // would have the line across their faces.
  tile(1, 2, Rgb(200, 38, 44), true);
  tile(3, 2, Rgb(200, 38, 44), true);

  TextStyle body;
  body.size = static_cast<int>(w * 0.037f);
  body.color = kInk;
  const char32_t* lines[] = {
      U"Tap two tiles of the same kind:",
      U"they go when a path of at most three",
      U"straight lines (two turns) joins them",
      U"through empty cells, even around the board.",
      U"",
      U"Clear the board before the time runs out.",
      U"Quick pairs score more and win time back.",
      U"Hints and reshuffles cost five seconds.",
  };
  // The text starts 0.07 of the page height below the board. At 640 x 900 that is 512.8; the body
  // size is 23, a line step 34.5, and the eighth line lands at about 754, above the closing hint
  // at 837. More lines or a larger size have to fit in that gap.
  float y = by + ch * rows + h * 0.07f;
  for (const char32_t* line : lines) {
    // An empty line draws nothing but still moves y on, which makes the gap between paragraphs.
    if (*line) fonts.DrawText(c, line, body, w / 2, y, w * 0.86f);
    y += static_cast<float>(body.size) * 1.5f;
  }
  TextStyle foot = body;
  foot.color = Rgb(170, 110, 60);
  foot.size = static_cast<int>(w * 0.036f);
  fonts.DrawText(c, U"Tap anywhere to close", foot, w / 2, h * 0.93f, w * 0.9f);
}

void HudBand(Canvas& c, bool top) {
  const float w = W(c), h = H(c), r = h * 0.16f;
  // Rounded on the side facing the board; the shadow falls that way too.
  const float sh = h * 0.05f;
  // The shape starts r above the canvas, so its upper rounded corners are cut away and the band
  // meets the screen edge squarely. At h = 100, with r = 16 and sh = 5, the band ends at 95 and
  // its shadow at 99.
  if (top) {
    c.FillRoundRect(0, -r, w, h + r - sh * 0.2f, r, Color{0, 0, 0, 0.22f});
    c.FillRoundRectGradient(0, -r, w, h + r - sh, r, Rgb(255, 250, 238), Rgb(246, 232, 204));
    c.StrokeRoundRect(w * 0.012f, -r, w * 0.976f, h + r - sh - w * 0.012f, r * 0.85f,
                      std::max(2.0f, h * 0.018f), Rgb(214, 170, 104));
  } else {
    // The mirror image: the band starts at sh and runs past the bottom of the canvas, which hides
    // its lower corners. The shadow starts higher, at 0.2 sh, and so shows above it.
    c.FillRoundRect(0, sh * 0.2f, w, h + r, r, Color{0, 0, 0, 0.22f});
    c.FillRoundRectGradient(0, sh, w, h + r, r, Rgb(255, 250, 238), Rgb(246, 232, 204));
    c.StrokeRoundRect(w * 0.012f, sh + w * 0.012f, w * 0.976f, h + r, r * 0.85f,
                      std::max(2.0f, h * 0.018f), Rgb(214, 170, 104));
  }
}

Slices BarTrack(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillRoundRect(0, 0, w, h, h / 2, Rgb(120, 80, 40, 0.28f));
  c.FillRoundRect(h * 0.12f, h * 0.18f, w - h * 0.24f, h * 0.7f, h * 0.35f, Rgb(90, 56, 24, 0.18f));
  // The width of an end that must not be stretched: the cap's radius h / 2 rounded up, plus one
  // pixel. At h = 21 that is 11 + 1 = 12. The inner groove has finished its own curve by 0.12 h +
  // 0.35 h = 0.47 h, so it is inside this margin too.
  const int e = static_cast<int>(std::ceil(h / 2)) + 1;
  return Slices{e, 0, e, 0};
}

Slices BarFill(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillRoundRectGradient(0, 0, w, h, h / 2, Rgb(140, 220, 90), Rgb(60, 160, 60));
  c.FillRoundRect(h * 0.3f, h * 0.14f, w - h * 0.6f, h * 0.3f, h * 0.15f, Color{1, 1, 1, 0.45f});
  c.StrokeRoundRect(0.5f, 0.5f, w - 1, h - 1, h / 2, std::max(1.0f, h * 0.08f),
                    Rgb(40, 120, 40, 0.6f));
  // The same end margin as in BarTrack, so fill and track of equal height keep matching ends. The
  // gloss is straight from 0.3 h + 0.15 h = 0.45 h on, also within the margin; a gloss set further
  // in would be distorted when the bar is stretched.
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
  const float tail = h * 0.55f;
  // Folded tails with a notch, behind the band.
  const Color back = Shade(base, 0.68f);
  // The tails run on under the band, to 1.4 times `tail`, so no gap shows at the joint. At h = 100
  // the band starts at 55, the tails reach 77 and the notch cuts in to about 25.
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
  c.FillRoundRect(tail, h * 0.06f, w - 2 * tail, h * 0.8f, h * 0.12f, Shade(base, 0.6f));
  c.FillRoundRectGradient(tail, 0, w - 2 * tail, h * 0.78f, h * 0.12f, Shade(base, 1.2f), base);
  c.StrokeRoundRect(tail + h * 0.06f, h * 0.06f, w - 2 * tail - h * 0.12f, h * 0.66f, h * 0.08f,
                    std::max(1.5f, h * 0.025f), Color{1, 1, 1, 0.45f});
  // One star on each visible tail. At h = 100 it is centred 41 from the edge with a radius of 13,
  // so it fits between the tip of the notch at 25 and the band at 55.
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

void DialogButton(Fonts& fonts, Canvas& c, Color base, std::string_view icon,
                  const char32_t* word) {
  // Button paints the pill and the icon first; the word goes over it, measured by the same 0.93
  // body height that Button uses.
  Button(fonts, c, base, icon, nullptr);
  // Words on the wide buttons that carry no label of their own.
  const float h = H(c) * 0.93f;
  TextStyle st;
  st.face = Face::SansBold;
  st.size = static_cast<int>(h * 0.36f);
  st.color = kWhite;
  st.outline = std::max(1.0f, h * 0.03f);
  st.outlineColor = Rgb(0, 0, 0, 0.35f);
  // The badge ends at 0.14 + 0.74 = 0.88 of the body height, so the word's space starts at 0.9. It
  // is centred in what is left: on a 200 x 100 button h = 93, left = 83.7 and the middle of the
  // word is at about 132.6.
  const float left = h * 0.9f;
  fonts.DrawText(c, word, st, left + (W(c) - left - h * 0.2f) / 2, h / 2, W(c) - left - h * 0.3f);
}

// Paints no ground, only the words; the dark outline and the shadow set them off from whatever
// lies behind the picture.
void BigWords(Fonts& fonts, Canvas& c, const char32_t* words, Color fill) {
  TextStyle st;
  st.face = Face::SansBold;
  st.size = static_cast<int>(H(c) * 0.62f);
  st.color = fill;
  st.outline = std::max(2.0f, H(c) * 0.06f);
  st.outlineColor = Rgb(60, 20, 10, 0.9f);
  st.shadow = std::max(2.0f, H(c) * 0.05f);
  fonts.DrawText(c, words, st, W(c) / 2, H(c) / 2, W(c) * 0.96f);
}

void Placeholder(Canvas& c) {
  const float w = W(c), h = H(c);
  c.FillRoundRect(0, 0, w, h, std::min(w, h) * 0.12f, Rgb(255, 248, 236, 0.9f));
  c.StrokeRoundRect(1, 1, w - 2, h - 2, std::min(w, h) * 0.12f,
                    std::max(1.0f, std::min(w, h) * 0.03f), Rgb(214, 180, 140));
}

}  // namespace

// Paints the picture called `name` over the whole canvas and returns its stretch margins, which
// are zero except for the bars and the general panel. Exact names are tested before the looser
// substring tests: "dialog_stage_won" would otherwise end as a plain panel in the "dialog" branch.
// Nothing is kept between calls, so a name and size give the same picture each time.
Slices DrawPicture(Fonts& fonts, std::string_view name, Canvas& c) {
  if (c.empty()) return {};
  if (name == "menu_background") return MenuBackground(c), Slices{};
  if (name == "help" || Has(name, "help_page")) return HelpPage(fonts, c), Slices{};
  if (name == "hud_top" || name == "hud_bottom") return HudBand(c, name == "hud_top"), Slices{};
  if (name == "bar_track") return BarTrack(c);
  if (name == "bar") return BarFill(c);
  if (name == "counter_badge") return Badge(c), Slices{};
  if (name == "clock") return Marker(c, 3), Slices{};
  if (name == "dialog_stage_won") return Ribbon(c, Rgb(236, 120, 40)), Slices{};
  if (name == "dialog_run_won" || name == "dialog_game_over")
    return EndPanel(c, name == "dialog_run_won"), Slices{};
  if (name == "text_gameover") return BigWords(fonts, c, U"GAME OVER", Rgb(255, 110, 80)), Slices{};
  if (name == "text_new_record")
    return BigWords(fonts, c, U"NEW RECORD!", Rgb(255, 210, 60)), Slices{};
  // Only shapes between 1.4 and 3 times as wide as high get a word painted in: 280 x 100 does,
  // while 400 x 100 and a round 100 x 100 go on to the general buttons below. So does a button of
  // this shape whose name has none of the three words.
  if (Has(name, "button_") && W(c) < H(c) * 3 && W(c) > H(c) * 1.4f) {
    // The wide buttons of the end dialogs.
    if (Has(name, "next"))
      return DialogButton(fonts, c, Rgb(76, 176, 80), "next", U"Next"), Slices{};
    if (Has(name, "again"))
      return DialogButton(fonts, c, Rgb(236, 150, 30), "again", U"Again"), Slices{};
    if (Has(name, "home"))
      return DialogButton(fonts, c, Rgb(150, 120, 96), "home", U"Home"), Slices{};
  }
  if (Has(name, "button_")) {
    if (Has(name, "mahjong")) {
      Button(fonts, c, Rgb(34, 150, 106), "", nullptr);
      MahjongBadge(fonts, c);
    } else if (Has(name, "animal")) {
      Button(fonts, c, Rgb(236, 132, 48), "", U"🐼");
    } else if (Has(name, "summer")) {
      Button(fonts, c, Rgb(40, 160, 220), "", U"🍉");
    } else if (Has(name, "continue")) {
      Button(fonts, c, Rgb(226, 170, 30), "continue", nullptr);
    } else if (Has(name, "help")) {
      Button(fonts, c, Rgb(150, 110, 200), "help", nullptr);
    } else if (Has(name, "easy")) {
      Button(fonts, c, Rgb(76, 176, 80), "easy", nullptr);
    } else if (Has(name, "medium")) {
      Button(fonts, c, Rgb(236, 150, 30), "medium", nullptr);
    } else if (Has(name, "hard")) {
      Button(fonts, c, Rgb(216, 64, 60), "hard", nullptr);
    } else if (Has(name, "sound")) {
      // The whole name is passed as the icon, so DrawIcon finds "sound_on" or "sound_off" in it by
      // itself.
      Button(fonts, c, Has(name, "off") ? Rgb(150, 140, 130) : Rgb(236, 132, 48), name, nullptr);
    } else if (Has(name, "hint")) {
      Button(fonts, c, Rgb(246, 170, 30), "hint", nullptr);
    } else if (Has(name, "reshuffle")) {
      Button(fonts, c, Rgb(70, 170, 90), "reshuffle", nullptr);
    } else if (Has(name, "pause") || Has(name, "start")) {
      Button(fonts, c, Rgb(60, 140, 220), Has(name, "pause") ? "pause" : "start", nullptr);
    } else if (Has(name, "next") || Has(name, "again")) {
      Button(fonts, c, Has(name, "next") ? Rgb(76, 176, 80) : Rgb(236, 150, 30), name, nullptr);
    } else if (Has(name, "home") || Has(name, "back")) {
      Button(fonts, c, Rgb(150, 120, 96), Has(name, "home") ? "home" : "back", nullptr);
    } else {
      // A button with no known word still gets the default orange, and its name is offered to
      // DrawIcon, which may recognise a word that this chain does not test, such as "resume".
      Button(fonts, c, Rgb(236, 132, 48), name, nullptr);
    }
    return {};
  }
  // Only a prefix counts here, unlike in the tests with Has. A name shorter than six characters is
  // harmless, as substr then returns what there is.
  if (name.substr(0, 6) == "bonus_") return CardFace(fonts, c, name), Slices{};
  if (Has(name, "card_back")) return CardBack(c), Slices{};
  // A 3 anywhere in the name chooses the summer scene, as does the word itself; other play
  // backgrounds get the green felt.
  if (Has(name, "playback") || Has(name, "play_background")) {
    PlayBackground(c, Has(name, "3") || Has(name, "summer"));
    return {};
  }
  // The fan has to be tested before the mill, whose shorter names are contained in the fan's.
  if (Has(name, "windmail_fan") || Has(name, "windmill_fan")) return WindmillFan(c), Slices{};
  if (Has(name, "windmail") || Has(name, "windmill")) return Windmill(c), Slices{};
  if (Has(name, "cow") || Has(name, "marker")) {
    Marker(c, Has(name, "hurry") ? 1 : Has(name, "pause") ? 2 : 0);
    return {};
  }
  if (Has(name, "dialog") || Has(name, "panel")) {
    Panel(c, Rgb(255, 250, 238), Rgb(250, 232, 200), Rgb(220, 170, 100));
    // The margin of 12 percent of the shorter side is wider than Panel's corner radius of 8
    // percent: 24 against 16 pixels on a 300 x 200 panel. The corners therefore keep their shape
    // when the middle is stretched.
    const int m = static_cast<int>(std::min(W(c), H(c)) * 0.12f);
    return Slices{m, m, m, m};
  }
  Placeholder(c);
  return {};
}

void PictureSize(std::string_view name, int screenHeight, int& w, int& h) {
  if (name == "help") {
    w = 640, h = 900;
  } else if (Has(name, "playback") || Has(name, "background")) {
    // A portrait 9:16 picture as high as the screen. The integer division rounds the width down:
    // 1080 gives 607.
    h = screenHeight, w = screenHeight * 9 / 16;
  } else {
    // Everything else is a square of a twelfth of the screen height, 90 pixels at 1080, but at
    // least 16.
    w = h = std::max(16, screenHeight / 12);
  }
}

}  // namespace pp::sdl
