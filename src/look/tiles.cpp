// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Tile faces and backs. The Mahjong set is painted as real Mahjong tiles
// (characters, circles and bamboos in their usual arrangements, winds and
// dragons); the Animal and Summer sets show one colour emoji each, chosen so
// that no two kinds of a set look alike.
#include <array>
#include <cstdlib>

#include "look/pictures.hpp"

namespace look {

namespace {

// The near-black blue of the Mahjong faces' characters and winds.
constexpr Color kFaceInk = Rgb(27, 32, 58);
constexpr Color kRed = Rgb(200, 38, 44);
constexpr Color kGreen = Rgb(28, 122, 74);
constexpr Color kBlue = Rgb(30, 76, 156);
constexpr Color kIvoryTop = Rgb(255, 252, 242);
constexpr Color kIvoryBottom = Rgb(240, 230, 204);

// Animal set by kind number in the material name (qapng_01 .. qapng_36,
// without 07 and 14): faces of animals with clearly different colours and
// outlines.
struct EmojiKind {
  // The kind's number, not a position in the table: the numbering has gaps, so lookups must
  // compare this field.
  int number;
  char32_t cp;
};
// The length must match the list: a shorter list would leave entries with number 0 and no emoji, a
// longer one does not compile.
constexpr std::array<EmojiKind, 34> kAnimals{{
    {1, 0x1F436},  {2, 0x1F431},  {3, 0x1F42D},  {4, 0x1F430},  {5, 0x1F98A},  {6, 0x1F43B},
    {8, 0x1F43C},  {9, 0x1F42F},  {10, 0x1F981}, {11, 0x1F42E}, {12, 0x1F437}, {13, 0x1F438},
    {15, 0x1F435}, {16, 0x1F414}, {17, 0x1F427}, {18, 0x1F424}, {19, 0x1F989}, {20, 0x1F434},
    {21, 0x1F984}, {22, 0x1F41D}, {23, 0x1F98B}, {24, 0x1F40C}, {25, 0x1F41E}, {26, 0x1F422},
    {27, 0x1F40D}, {28, 0x1F419}, {29, 0x1F980}, {30, 0x1F418}, {31, 0x1F992}, {32, 0x1F993},
    {33, 0x1F433}, {34, 0x1F420}, {35, 0x1F9A9}, {36, 0x1F99C},
}};
// Summer set (Summer_01 .. Summer_36, without 14 and 20).
constexpr std::array<EmojiKind, 34> kSummer{{
    {1, 0x2600},   {2, 0x1F349},  {3, 0x1F366},  {4, 0x1F334},  {5, 0x1F3C4},  {6, 0x1F41A},
    {7, 0x1F379},  {8, 0x1F576},  {9, 0x1F459},  {10, 0x1F3D6}, {11, 0x1F30A}, {12, 0x1F34D},
    {13, 0x1F965}, {15, 0x1F353}, {16, 0x1F34B}, {17, 0x1F352}, {18, 0x1F33B}, {19, 0x1F33A},
    {21, 0x1F42C}, {22, 0x26F5},  {23, 0x1F388}, {24, 0x1F3D0}, {25, 0x1F3A3}, {26, 0x1F9A9},
    {27, 0x1F308}, {28, 0x1F386}, {29, 0x1F964}, {30, 0x1F9F4}, {31, 0x1F452}, {32, 0x26FA},
    {33, 0x1F347}, {34, 0x1F351}, {35, 0x1FA81}, {36, 0x1FA74},
}};

// Each tile set's own pictures, in the order of tile_sets::kList: its tiles'
// back (a colour that stands out from the set's background, a quiet pattern)
// and its faces' emoji by number (none for the Mahjong faces, which are
// painted from their kinds). A set added to the list adds its row here.
enum class BackPattern { Lattice, Dots, Zigzags };
struct SetPictures {
  TileSet set;
  Color back;
  BackPattern pattern;
  const std::array<EmojiKind, 34>* emoji;
};
constexpr SetPictures kSetPictures[] = {
    {TileSet::Mahjong, Rgb(30, 92, 150), BackPattern::Lattice, nullptr},  // on the green felt
    {TileSet::Animal, Rgb(226, 122, 44), BackPattern::Dots, &kAnimals},
    {TileSet::Summer, Rgb(232, 100, 88), BackPattern::Zigzags, &kSummer},  // against the sky
};
static_assert(std::size(kSetPictures) == tile_sets::kCount, "a row for every tile set");

const SetPictures& PicturesOf(TileSet set) { return kSetPictures[tile_sets::NumberOf(set)]; }

// The painting area of a face: content box in pixels.
struct Box {
  float x, y, w, h;
  // Turns fractions of the box into canvas pixels. On a 100 by 132 face the box is 72 by 105.6 at
  // (14, 13.2), so At(0.5, 0.5) is (50, 66), the centre of the face.
  Vec2 At(float fx, float fy) const { return {x + fx * w, y + fy * h}; }
};

// Must come before a kind's picture, since the first fill wipes the canvas.
void Ivory(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float r = w * 0.11f;
  // The corners show the tile's ivory edge, so the face is opaque (and is
  // copied without blending).
  c.Fill(Shade(TileIvory(), 0.9f));
  c.FillRoundRectGradient(0, 0, w, h, r, kIvoryTop, kIvoryBottom);
  // The margin is taken from the width on both axes, so the frame is equally far from all four
  // sides.
  c.StrokeRoundRect(w * 0.045f, w * 0.045f, w - w * 0.09f, h - w * 0.09f, r * 0.7f,
                    std::max(1.0f, w * 0.018f), Rgb(222, 205, 168, 0.9f));
  // A soft sheen along the top edge.
  c.FillRoundRect(w * 0.08f, w * 0.06f, w * 0.84f, h * 0.05f, h * 0.025f, Color{1, 1, 1, 0.55f});
}

// ---- circles --------------------------------------------------------------

void Pin(Canvas& c, Vec2 p, float r, Color col) {
  // Discs go from large to small, each covering the middle of the one before: a coloured rim 0.24r
  // wide, a thin ring, a solid core and an ivory dot.
  c.FillCircle(p.x, p.y, r, col);
  c.FillCircle(p.x, p.y, r * 0.76f, kIvoryTop);
  c.StrokeCircle(p.x, p.y, r * 0.62f, std::max(0.8f, r * 0.1f), col);
  c.FillCircle(p.x, p.y, r * 0.38f, col);
  c.FillCircle(p.x, p.y, r * 0.13f, kIvoryTop);
}

// A richer pin for the one of circles, also built from the outside in.
void BigPin(Canvas& c, Vec2 p, float r) {
  c.FillCircle(p.x, p.y, r, kGreen);
  c.FillCircle(p.x, p.y, r * 0.9f, kIvoryTop);
  // Petal ring.
  for (int i = 0; i < 12; ++i) {
    // Twelve petals 30 degrees apart. They reach from 0.59r to 0.85r, inside the ivory ring left
    // between the red disc at 0.52r and the rim at 0.9r.
    const float a = static_cast<float>(i) * 3.14159265f / 6;
    c.FillCircle(p.x + std::cos(a) * r * 0.72f, p.y + std::sin(a) * r * 0.72f, r * 0.13f,
                 i % 2 ? kBlue : kGreen);
  }
  c.FillCircle(p.x, p.y, r * 0.52f, kRed);
  c.FillCircle(p.x, p.y, r * 0.4f, kIvoryTop);
  c.FillCircle(p.x, p.y, r * 0.3f, kBlue);
  c.FillCircle(p.x, p.y, r * 0.12f, kIvoryTop);
}

// Collects the pins' places and colours for n, then draws them all with one radius. n is expected
// to be 1 to 9: values without a case of their own get the pattern of nine.
void DrawCircles(Canvas& c, const Box& b, int n) {
  struct P {
    float x, y;
    Color col;
  };
  std::vector<P> ps;
  float r = b.w * 0.15f;
  switch (n) {
    case 1:
      // The single pin has its own painter, so this case leaves before the common loop.
      BigPin(c, b.At(0.5f, 0.5f), b.w * 0.46f);
      return;
    case 2:
      r = b.w * 0.23f;
      ps = {{0.5f, 0.25f, kGreen}, {0.5f, 0.75f, kBlue}};
      break;
    case 3:
      r = b.w * 0.17f;
      ps = {{0.2f, 0.17f, kBlue}, {0.5f, 0.5f, kRed}, {0.8f, 0.83f, kGreen}};
      break;
    case 4:
      r = b.w * 0.2f;
      ps = {{0.27f, 0.25f, kBlue},
            {0.73f, 0.25f, kGreen},
            {0.27f, 0.75f, kGreen},
            {0.73f, 0.75f, kBlue}};
      break;
    case 5:
      r = b.w * 0.17f;
      ps = {{0.21f, 0.18f, kBlue},
            {0.79f, 0.18f, kGreen},
            {0.5f, 0.5f, kRed},
            {0.21f, 0.82f, kGreen},
            {0.79f, 0.82f, kBlue}};
      break;
    case 6:
      r = b.w * 0.16f;
      ps = {{0.28f, 0.14f, kGreen}, {0.72f, 0.14f, kGreen}, {0.28f, 0.55f, kRed},
            {0.72f, 0.55f, kRed},   {0.28f, 0.86f, kRed},   {0.72f, 0.86f, kRed}};
      break;
    case 7:
      // The upper three step down in a slant, so the radius is small enough to keep them clear of
      // the four below.
      r = b.w * 0.135f;
      ps = {{0.17f, 0.1f, kGreen}, {0.5f, 0.22f, kGreen}, {0.83f, 0.34f, kGreen},
            {0.3f, 0.62f, kRed},   {0.7f, 0.62f, kRed},   {0.3f, 0.89f, kRed},
            {0.7f, 0.89f, kRed}};
      break;
    case 8:
      r = b.w * 0.135f;
      for (int i = 0; i < 4; ++i) {
        // Four rows at 0.1, 0.37, 0.63 and 0.9. On a 100 by 132 face they are 28 pixels apart and
        // a pin is 19 across, so the rows do not touch.
        const float y = 0.1f + 0.8f * static_cast<float>(i) / 3;
        ps.push_back({0.28f, y, kBlue});
        ps.push_back({0.72f, y, kBlue});
      }
      break;
    default:
      r = b.w * 0.14f;
      // The colour follows the row. Columns are 0.33 of the box's width apart and a pin takes
      // 0.28, which leaves a narrow gap.
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
          ps.push_back({0.17f + 0.33f * static_cast<float>(col),
                        0.14f + 0.36f * static_cast<float>(row),
                        row == 0   ? kBlue
                        : row == 1 ? kRed
                                   : kGreen});
      break;
  }
  // Places are fractions of the box, while the radius is already in pixels.
  for (const P& p : ps) Pin(c, b.At(p.x, p.y), r, p.col);
}

// ---- bamboos ----------------------------------------------------------------

void Stick(Canvas& c, Vec2 centre, float len, float thick, Color col, float angle = 0) {
  // y grows downwards, so angle 0 gives (0, -1), an upright stick; a positive angle leans the top
  // to the right.
  const Vec2 dir{std::sin(angle), -std::cos(angle)};
  // dir turned by a right angle: to the right for an upright stick.
  const Vec2 side{-dir.y, dir.x};
  // The end points lie half a thickness inside the full length: a stick 40 long and 10 thick runs
  // 15 pixels to each side of its centre.
  const Vec2 a = centre - dir * (len / 2 - thick / 2), e = centre + dir * (len / 2 - thick / 2);
  const Color dark = Shade(col, 0.62f);
  // The colour goes over the dark line at 0.68 of its thickness, which leaves a dark outline on
  // both sides.
  c.Line(a.x, a.y, e.x, e.y, thick, dark);
  c.Line(a.x, a.y, e.x, e.y, thick * 0.68f, col);
  // Highlight down the stick.
  const Vec2 ha = a + side * (thick * 0.12f), he = e + side * (thick * 0.12f);
  c.Line(ha.x, ha.y, he.x, he.y, thick * 0.18f, Shade(col, 1.45f));
  // Nodes: at both ends and in the middle.
  for (float t : {0.0f, 0.5f, 1.0f}) {
    const Vec2 m = a + (e - a) * t;
    // Nodes reach 0.58 of the thickness to each side, past the stick's own 0.5, so they stand out
    // as joints.
    const Vec2 l = m - side * (thick * 0.58f), r = m + side * (thick * 0.58f);
    c.Line(l.x, l.y, r.x, r.y, std::max(1.0f, thick * 0.22f), dark);
  }
}

void Bird(Canvas& c, const Box& b) {
  const Vec2 body = b.At(0.5f, 0.56f);
  const float s = b.w;
  // Tail feathers fanning up behind.
  const Color tail[3] = {kBlue, kGreen, kRed};
  for (int i = 0; i < 3; ++i) {
    const float a = -0.7f + 0.45f * static_cast<float>(i);
    const Vec2 tip = body + Vec2{std::sin(a), -std::cos(a)} * (s * 0.55f) + Vec2{s * 0.12f, 0};
    c.Line(body.x + s * 0.1f, body.y, tip.x, tip.y, s * 0.07f, tail[i]);
    c.FillEllipse(tip.x, tip.y, s * 0.1f, s * 0.14f, tail[i]);
    c.FillCircle(tip.x, tip.y, s * 0.045f, kIvoryTop);
  }
  c.FillEllipse(body.x, body.y, s * 0.3f, s * 0.22f, kGreen);
  c.FillEllipse(body.x + s * 0.05f, body.y + s * 0.02f, s * 0.17f, s * 0.11f, Shade(kGreen, 0.7f));
  const Vec2 head = body + Vec2{-s * 0.25f, -s * 0.2f};
  c.FillCircle(head.x, head.y, s * 0.13f, kRed);
  c.FillCircle(head.x - s * 0.03f, head.y - s * 0.02f, s * 0.035f, kIvoryTop);
  c.FillCircle(head.x - s * 0.03f, head.y - s * 0.02f, s * 0.018f, kFaceInk);
  c.FillPolygon({head + Vec2{-s * 0.1f, -s * 0.03f}, head + Vec2{-s * 0.24f, s * 0.02f},
                 head + Vec2{-s * 0.1f, s * 0.05f}},
                Rgb(222, 150, 30));
  for (float dx : {-0.06f, 0.08f})
    c.Line(body.x + s * dx, body.y + s * 0.2f, body.x + s * dx, body.y + s * 0.36f, s * 0.035f,
           Rgb(150, 90, 40));
}

// Gathers the sticks for n and draws them with one length and thickness. As with the circles, a
// number without its own case gets the pattern of nine.
void DrawBamboos(Canvas& c, const Box& b, int n) {
  if (n == 1) {
    Bird(c, b);
    return;
  }
  struct S {
    float x, y;
    Color col;
    // The default lets upright sticks be listed with three values; only the eight needs a lean.
    float angle = 0;
  };
  std::vector<S> ss;
  // Fits two rows: sticks centred at 0.24 and 0.76 cover 0.04 to 0.44 and 0.56 to 0.96 of the
  // box's height. Patterns of three rows must shorten it.
  float len = b.h * 0.4f, th = b.w * 0.15f;
  switch (n) {
    case 2:
      ss = {{0.5f, 0.24f, kGreen}, {0.5f, 0.76f, kBlue}};
      break;
    case 3:
      ss = {{0.5f, 0.24f, kGreen}, {0.27f, 0.76f, kBlue}, {0.73f, 0.76f, kBlue}};
      break;
    case 4:
      ss = {{0.27f, 0.24f, kGreen},
            {0.73f, 0.24f, kBlue},
            {0.27f, 0.76f, kBlue},
            {0.73f, 0.76f, kGreen}};
      break;
    case 5:
      ss = {{0.18f, 0.24f, kGreen},
            {0.82f, 0.24f, kBlue},
            {0.5f, 0.5f, kRed},
            {0.18f, 0.76f, kBlue},
            {0.82f, 0.76f, kGreen}};
      break;
    case 6:
      th = b.w * 0.14f;
      for (float y : {0.24f, 0.76f})
        for (float x : {0.18f, 0.5f, 0.82f}) ss.push_back({x, y, y < 0.5f ? kGreen : kBlue});
      break;
    case 7:
      // Rows at 0.16, 0.5 and 0.84 are 0.34 apart, so a length of 0.3 leaves a small gap between
      // them.
      len = b.h * 0.3f, th = b.w * 0.13f;
      ss = {{0.5f, 0.16f, kRed}};
      for (float y : {0.5f, 0.84f})
        for (float x : {0.18f, 0.5f, 0.82f}) ss.push_back({x, y, kGreen});
      break;
    case 8:
      // The inner sticks lean: in the upper row their tops close in on each other, in the lower
      // row their bottoms do. Thinner sticks make room for four in a row.
      len = b.h * 0.42f, th = b.w * 0.12f;
      ss = {{0.12f, 0.24f, kGreen},         {0.36f, 0.24f, kGreen, 0.32f},
            {0.64f, 0.24f, kGreen, -0.32f}, {0.88f, 0.24f, kGreen},
            {0.12f, 0.76f, kBlue},          {0.36f, 0.76f, kBlue, -0.32f},
            {0.64f, 0.76f, kBlue, 0.32f},   {0.88f, 0.76f, kBlue}};
      break;
    default:
      len = b.h * 0.29f, th = b.w * 0.13f;
      for (float y : {0.16f, 0.5f, 0.84f})
        for (float x : {0.18f, 0.5f, 0.82f}) ss.push_back({x, y, x == 0.5f ? kRed : kGreen});
      break;
  }
  // Later sticks lie over earlier ones where they touch, so the lists also fix the overlap.
  for (const S& s : ss) Stick(c, b.At(s.x, s.y), len, th, s.col, s.angle);
}

// ---- characters and honours --------------------------------------------

void Glyph(TextPainter& fonts, Canvas& c, const char32_t* text, float cx, float cy, float size,
           Color col, float weight) {
  TextStyle st;
  st.face = Face::Cjk;
  // The size is cut to whole pixels and kept at 6 or more, so a tiny face still asks for a usable
  // font size.
  st.size = std::max(6, static_cast<int>(size));
  st.color = col;
  // An outline in the text's own colour thickens the strokes. It is a share of the size, so the
  // glyph keeps its weight when scaled.
  st.outline = std::max(0.0f, size * weight);
  st.outlineColor = col;
  fonts.DrawText(c, text, st, cx, cy);
}

// Two nested frames, both centred in the box since their margins are equal on opposite sides. No
// glyph is involved, so this face needs no font.
void WhiteDragon(Canvas& c, const Box& b) {
  const float t = std::max(1.5f, b.w * 0.07f);
  c.StrokeRoundRect(b.x + b.w * 0.12f, b.y + b.h * 0.12f, b.w * 0.76f, b.h * 0.76f, b.w * 0.06f, t,
                    kBlue);
  c.StrokeRoundRect(b.x + b.w * 0.26f, b.y + b.h * 0.23f, b.w * 0.48f, b.h * 0.54f, b.w * 0.03f,
                    t * 0.55f, kBlue);
}

}  // namespace

char32_t EmojiOf(TileSet set, int number) {
  const std::array<EmojiKind, 34>* emoji = PicturesOf(set).emoji;
  if (emoji == nullptr) return 0;
  for (const EmojiKind& k : *emoji)
    if (k.number == number) return k.cp;
  return 0;
}

Color TileIvory() { return Rgb(236, 224, 194); }

Color TileBackColor(TileSet set) { return PicturesOf(set).back; }

void DrawBlankFace(Canvas& c) {
  // An empty canvas has nothing to paint and is left alone.
  if (!c.empty()) Ivory(c);
}

void DrawEmojiFace(TextPainter& fonts, char32_t cp, std::string_view fallback, Canvas& c) {
  if (c.empty()) return;
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  Ivory(c);
  const int px = static_cast<int>(std::min(w * 0.8f, h * 0.66f));
  Canvas e = fonts.Emoji(cp, px);
  if (e.empty()) {
    // No emoji font: the kind's number keeps the kinds apart.
    TextStyle st;
    st.size = static_cast<int>(w * 0.45f);
    st.face = Face::SansBold;
    st.color = kFaceInk;
    fonts.DrawText(c, std::u32string(fallback.begin(), fallback.end()), st, w / 2, h / 2);
    return;
  }
  Canvas shadow = e;
  shadow.Blur(std::max(1, px / 28));
  c.Stamp(shadow, (w - static_cast<float>(px)) / 2, (h - static_cast<float>(px)) / 2 + px * 0.03f,
          Color{0.35f, 0.25f, 0.1f, 0.28f});
  c.Draw(e, std::round((w - static_cast<float>(px)) / 2),
         std::round((h - static_cast<float>(px)) / 2), static_cast<float>(px),
         static_cast<float>(px));
}

bool DrawMahjongFace(TextPainter& fonts, std::string_view kind, Canvas& c) {
  if (c.empty() || kind.size() != 2) return false;
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const Box b{w * 0.14f, h * 0.1f, w * 0.72f, h * 0.8f};
  const char suit = kind[0];
  const int n = kind[1] - '0';
  static const char32_t* kNumerals[9] = {U"一", U"二", U"三", U"四", U"五",
                                         U"六", U"七", U"八", U"九"};
  const bool numbered = n >= 1 && n <= 9 && (suit == 'w' || suit == 'c' || suit == 't');
  const bool honour = kind == "ee" || kind == "ss" || kind == "ww" || kind == "nn" ||
                      kind == "cc" || kind == "ff" || kind == "bb";
  if (!numbered && !honour) return false;
  Ivory(c);
  if (honour) {
    if (kind == "cc") {
      Glyph(fonts, c, U"中", w / 2, h / 2, w * 0.76f, kRed, 0.04f);
    } else if (kind == "ff") {
      Glyph(fonts, c, U"發", w / 2, h / 2, w * 0.72f, kGreen, 0.03f);
    } else if (kind == "bb") {
      WhiteDragon(c, b);
    } else {
      const char32_t* wind = kind == "ee"   ? U"東"
                             : kind == "ss" ? U"南"
                             : kind == "ww" ? U"西"
                                            : U"北";
      Glyph(fonts, c, wind, w / 2, h / 2, w * 0.72f, kFaceInk, 0.035f);
    }
  } else if (suit == 'w') {
    Glyph(fonts, c, kNumerals[n - 1], w / 2, b.y + b.h * 0.25f, w * 0.5f, kFaceInk, 0.03f);
    Glyph(fonts, c, U"萬", w / 2, b.y + b.h * 0.72f, w * 0.6f, kRed, 0.025f);
  } else if (suit == 'c') {
    DrawCircles(c, b, n);
  } else if (suit == 't') {
    DrawBamboos(c, b, n);
  }
  return true;
}

void DrawTileBack(TileSet set, Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const Color base = TileBackColor(set);
  const float r = w * 0.11f;
  c.FillRoundRectGradient(0, 0, w, h, r, Shade(base, 1.18f), Shade(base, 0.82f));
  // A quiet pattern per set, inside a light inner frame.
  const Color line = Color{1, 1, 1, 0.22f};
  const float t = std::max(1.0f, w * 0.025f);
  switch (PicturesOf(set).pattern) {
    case BackPattern::Dots:
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
          c.FillCircle(w * (0.25f + 0.25f * static_cast<float>(i)),
                       h * (0.2f + 0.2f * static_cast<float>(j)), w * 0.05f, line);
      break;
    case BackPattern::Zigzags:
      for (int j = 0; j < 5; ++j) {
        const float y = h * (0.18f + 0.16f * static_cast<float>(j));
        for (int i = 0; i < 8; ++i) {
          const float x0 = w * (0.1f + 0.1f * static_cast<float>(i));
          c.Line(x0, y + ((i % 2) ? -w * 0.03f : w * 0.03f), x0 + w * 0.1f,
                 y + ((i % 2) ? w * 0.03f : -w * 0.03f), t, line);
        }
      }
      break;
    case BackPattern::Lattice:
      for (int i = -3; i < 6; ++i) {
        const float x = w * 0.2f * static_cast<float>(i);
        c.Line(x, 0, x + h, h, t, line);
        c.Line(x + h, 0, x, h, t, line);
      }
      // Keep the corners clean: repaint outside the frame.
      break;
  }
  c.StrokeRoundRect(w * 0.07f, w * 0.07f, w - w * 0.14f, h - w * 0.14f, r * 0.6f, t * 1.3f,
                    Color{1, 1, 1, 0.4f});
  // Outside the rounded frame: the back's own edge colour (opaque).
  const Vec2 centre{w / 2, h / 2}, half{w / 2, h / 2};
  const Color edge = Shade(base, 0.72f);
  c.FillShape(
      0, 0, w, h, [&](Vec2 p) { return -SdRoundRect(p, centre, half, r); }, edge);
}

}  // namespace look
