// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The world's parts of the draw list: boxes (drawn as their mesh kind says),
// sprites, line strips, particles and the keyboard cursor.
#include <algorithm>
#include <cmath>

#include "platform/sdl/renderer.hpp"
#include "platform/sdl/renderer_parts.hpp"

namespace pp::sdl {

using namespace parts;

namespace {

// Turns the active objects of the world into one sorted list of draw items. CollectWorldObject
// hands each component to its Add method, which projects it through the View and pushes Sortables:
// bundles of items with a layer, group, order and depth. CollectWorld numbers these in world order
// and notes which belong to which object; ListWorld then sorts them, flattens them into items_ and
// records every place in placed_. The Add methods report movement through objectTimed_, which is
// reset for each object. AddCursor bypasses the sort and appends to items_ directly, so its place
// depends on when it is called.
Color Times(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Light from above, a little from the top left of the screen.
const Vec3 kLight = glm::normalize(Vec3{-0.35f, 1.0f, 0.45f});

// Expects a unit normal. A face turned away from the light keeps the floor of 0.62, and one facing
// it squarely reaches 1. A normal straight up has a dot product of about 0.87 with kLight and so
// gets about 0.95.
float Lit(Vec3 normal) { return 0.62f + 0.38f * std::max(0.0f, glm::dot(normal, kLight)); }

// An empty name counts as "Default", and a name not listed here ranks above both known layers.
// AddLine writes the rank 1 directly, so it must change along with the value for "Default".
int LayerRank(const std::string& layer) {
  if (layer == "Background") return 0;
  if (layer == "Default" || layer.empty()) return 1;
  return 2;
}

// Both multipliers are odd and every shift step can be undone, so different inputs give different
// outputs. Neighbouring seeds, such as the k + 1 to k + 6 of one particle, therefore come out
// unrelated. Zero maps to zero.
std::uint32_t Hash32(std::uint32_t x) {
  x ^= x >> 16, x *= 0x7feb352d, x ^= x >> 15, x *= 0x846ca68b, x ^= x >> 16;
  return x;
}
// Keeps 24 bits, as many as a float holds exactly, and divides by the largest such value, so the
// result runs from 0 to 1 with both ends included. The same seed gives the same number on every
// frame.
float Unit(std::uint32_t seed) { return static_cast<float>(Hash32(seed) & 0xFFFFFF) / 16777215.0f; }

}  // namespace

// The ring is white so that the tint given by AddCursor decides its colour. The slice margins of
// 24 reach past the rounded corners (inset 4 plus radius 16), so stretching the ring leaves the
// corners' shape alone.
Painter parts::CursorRing() {
  return [](Fonts&) {
    Painted p{Canvas(96, 120), {}};
    p.canvas.StrokeRoundRect(4, 4, 88, 112, 16, 8, Color{1, 1, 1, 1});
    p.slices = Slices{24, 24, 24, 24};
    return p;
  };
}

// ---- boxes ------------------------------------------------------------------

bool Renderer::ProjectBox(const GameObject& obj, const MeshRenderer& mr, const View& view,
                          BoxOnScreen& b) const {
  b.h = mr.size * 0.5f;
  const Vec3 h = b.h;
  const Vec3 centre = obj.TransformPoint({0, 0, 0});
  const Vec3 cc = view.ToCamera(centre);
  // On this return, and on the off-screen one below, b is only partly filled, so a caller must
  // drop it when the result is false.
  if (cc.z <= view.nearClip) return false;
  b.depth = cc.z;
  b.minX = 1e9f, b.minY = 1e9f, b.maxX = -1e9f, b.maxY = -1e9f;
  // The bits of i pick the signs: bit 0 is +x, bit 1 is +y and bit 2 is +z. Corner 5 is thus (+x,
  // -y, +z). The front and back tables in AddBox rely on this numbering.
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = view.Project(
        obj.TransformPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
    b.corner[i] = {p.x, p.y};
    b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
    b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
  }
  if (b.maxX < 0 || b.maxY < 0 || b.minX > view.windowW || b.minY > view.windowH) return false;
  const Vec3 scale = obj.lossyScale();
  // Pixel size of the +z face when it faces the camera squarely.
  const float faceDepth = std::max(view.nearClip, cc.z - h.z * std::abs(scale.z));
  // A half width of 0.5 at scale 1, focal 1000 and face depth 10 gives 100 pixels. The box's
  // rotation plays no part, so a box turning in place keeps asking for pictures of one size. The
  // minimum of 1 avoids empty pictures.
  b.faceW = std::max(
      1, static_cast<int>(std::lround(2 * h.x * std::abs(scale.x) * view.focal / faceDepth)));
  b.faceH = std::max(
      1, static_cast<int>(std::lround(2 * h.y * std::abs(scale.y) * view.focal / faceDepth)));
  b.frontVisible = FaceVisible(obj, view, {0, 0, 1}, {0, 0, h.z});
  b.backVisible = FaceVisible(obj, view, {0, 0, -1}, {0, 0, -h.z});
  return true;
}

// A face shows when its normal points against the ray from the eye to the face's centre. The ray
// matters, not just the viewing direction: under perspective, boxes away from the middle show
// their sides. A face seen exactly edge on gives 0 and counts as hidden.
bool Renderer::FaceVisible(const GameObject& obj, const View& view, Vec3 localNormal,
                           Vec3 faceCentreLocal) {
  const Vec3 n = obj.TransformDirection(localNormal);
  const Vec3 fc = obj.TransformPoint(faceCentreLocal);
  return glm::dot(n, fc - view.position) < 0;
}

// Takes the cheapest way that fits the shape: a plain copy for an upright rectangle, level bands
// if LevelQuad accepts the corners, else a general quad. The corners come in the order top left,
// top right, bottom right, bottom left. hidden is written only for a practically opaque face on
// the first two ways, so the caller must set it to empty beforehand.
void Renderer::DrawFace(std::vector<Item>& into, const CachedPicture* pic, const Vec2 q[4],
                        Color mod, SDL_Rect* hidden) {
  if (!pic) return;
  // Edges may be off by less than 0.3 pixels and still count as straight. The last two tests turn
  // away mirrored or upside-down faces, which a plain copy would give a negative size.
  const bool axisAligned = std::abs(q[0].y - q[1].y) < 0.3f && std::abs(q[2].y - q[3].y) < 0.3f &&
                           std::abs(q[0].x - q[3].x) < 0.3f && std::abs(q[1].x - q[2].x) < 0.3f &&
                           q[1].x > q[0].x && q[3].y > q[0].y;
  if (axisAligned) {
    Copy(into, pic, SDL_FRect{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y}, mod);
    // Its opaque middle hides the box's own shadow there (a pixel in from
    // each side, for rounding).
    const SDL_Rect& m = pic->solid;
    if (hidden && mod.a >= 0.999f && m.w > 2 && m.h > 2)
      *hidden = SDL_Rect{static_cast<int>(std::ceil(q[0].x)) + m.x + 1,
                         static_cast<int>(std::ceil(q[0].y)) + m.y + 1, m.w - 2, m.h - 2};
  } else if (LevelQuad(into, pic, q, mod)) {
    if (hidden && mod.a >= 0.999f) *hidden = LevelQuadSolid(pic, q);
  } else {
    const Color cols[4] = {mod, mod, mod, mod};
    Quad(into, pic, q, cols);
  }
}

SDL_Rect Renderer::LevelQuadSolid(const CachedPicture* pic, const Vec2 q[4]) {
  // The picture's opaque middle on a face drawn in level bands: its rows
  // between the top and bottom edges, and at each row the part of the row
  // between its sides; the box inside all of that, two pixels in for the
  // bands' rounding.
  const SDL_Rect& m = pic->solid;
  if (m.w <= 2 || m.h <= 2 || pic->width <= 0 || pic->height <= 0) return SDL_Rect{0, 0, 0, 0};
  const float top = (q[0].y + q[1].y) / 2, bottom = (q[3].y + q[2].y) / 2;
  const float W = static_cast<float>(pic->width), H = static_cast<float>(pic->height);
  // The opaque part as fractions of the picture: with a height of 100 and a solid part from row 10
  // to row 90, ta is 0.1 and tb is 0.9.
  const float ta = static_cast<float>(m.y) / H, tb = static_cast<float>(m.y + m.h) / H;
  const float ua = static_cast<float>(m.x) / W, ub = static_cast<float>(m.x + m.w) / W;
  float left = -1e9f, right = 1e9f;
  // The sides are straight lines, so the bounds of the opaque part change linearly from row to
  // row. The tightest values must then lie at its first or last row, and checking these two is
  // enough.
  for (const float t : {ta, tb}) {
    const float xl = q[0].x + (q[3].x - q[0].x) * t, xr = q[1].x + (q[2].x - q[1].x) * t;
    left = std::max(left, xl + (xr - xl) * ua);
    right = std::min(right, xl + (xr - xl) * ub);
  }
  const int x0 = static_cast<int>(std::ceil(left)) + 2,
            x1 = static_cast<int>(std::floor(right)) - 2;
  const int y0 = static_cast<int>(std::ceil(top + (bottom - top) * ta)) + 1;
  const int y1 = static_cast<int>(std::floor(top + (bottom - top) * tb)) - 1;
  // An empty rectangle means that nothing is hidden, so the shadow is not cut.
  if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The picture is fetched at its look's own size and stretched as a nine slice, so a halo that
// changes size needs no new painting. Its margin grows with the box's width on screen and is the
// same on all four sides.
void Renderer::AddHalo(const MeshKind& kind, Color matColor, const BoxOnScreen& b, double time,
                       Sortable& s) {
  const PictureLook* look = painters_ ? painters_->Picture(kind.haloPicture) : nullptr;
  const CachedPicture* pic =
      look ? art_.Picture(kind.haloPicture, std::max(1, look->width), std::max(1, look->height))
           : nullptr;
  s.group = kind.above ? kHints : kMasks;
  const float grow = kind.grow * (b.maxX - b.minX);
  // Without both an amplitude and a rate the pulse is constant, and the object need not be marked
  // as changing with time.
  if (kind.pulseAmplitude != 0 && kind.pulseRate != 0) objectTimed_ = true;
  // With base, amplitude, offset and scale all 0.5, the sine's range of -1 to 1 becomes a pulse
  // from 0.5 to 1.
  const float pulse =
      kind.pulseBase +
      kind.pulseAmplitude *
          static_cast<float>(kind.pulseOffset + kind.pulseScale * std::sin(time * kind.pulseRate));
  const Color c = kind.whiten > 0 ? Mix(matColor, Color{1, 1, 1, 1}, kind.whiten) : matColor;
  // With keepAlpha the pulse scales the material's alpha, capped at 1; otherwise the pulse
  // replaces that alpha altogether.
  NineSlice(s.items, pic,
            SDL_FRect{b.minX - grow, b.minY - grow, b.maxX - b.minX + 2 * grow,
                      b.maxY - b.minY + 2 * grow},
            WithAlpha(c, kind.keepAlpha ? std::min(1.0f, c.a * pulse) : pulse));
}

void Renderer::AddSides(const GameObject& obj, const View& view, const BoxOnScreen& b,
                        const MeshKind& kind, Color sideColor, Sortable& s) {
  // The sides: the front layer in its colour over the rest in the sides'.
  const Vec3 h = b.h;
  // The depth where the front layer ends. With h.z = 0.1 and a frontLayer of 0.25, split is 0.05,
  // so the layer takes the front quarter of the thickness, from 0.05 to 0.1.
  const float split = kind.frontLayer > 0 ? h.z - 2 * h.z * kind.frontLayer : -h.z;
  struct Side {
    Vec3 normal;
    int axis;  // 0: x side, 1: y side
    float sign;
  };
  const Side sides[4] = {
      {{1, 0, 0}, 0, 1}, {{-1, 0, 0}, 0, -1}, {{0, 1, 0}, 1, 1}, {{0, -1, 0}, 1, -1}};
  for (const Side& sd : sides) {
    const Vec3 fc = sd.axis == 0 ? Vec3{sd.sign * h.x, 0, 0} : Vec3{0, sd.sign * h.y, 0};
    if (!FaceVisible(obj, view, sd.normal, fc)) continue;
    const float lit = Lit(obj.TransformDirection(sd.normal));
    auto band = [&](float z0, float z1, Color col) {
      // Drops a band with no thickness, such as the rest of the box when frontLayer is 1 and split
      // equals -h.z.
      if (z1 - z0 <= 1e-5f) return;
      Vec3 a, bb, c, d;
      if (sd.axis == 0) {
        a = {fc.x, h.y, z1}, bb = {fc.x, -h.y, z1}, c = {fc.x, -h.y, z0}, d = {fc.x, h.y, z0};
      } else {
        a = {h.x, fc.y, z1}, bb = {-h.x, fc.y, z1}, c = {-h.x, fc.y, z0}, d = {h.x, fc.y, z0};
      }
      Vec2 q[4];
      // The first two points lie on the z1 edge and the last two on the z0 edge. The colours below
      // follow this order, so each band darkens from front to back.
      const Vec3 pts[4] = {a, bb, c, d};
      for (int k = 0; k < 4; ++k) {
        const Vec3 pr = view.Project(obj.TransformPoint(pts[k]));
        q[k] = {pr.x, pr.y};
      }
      const Color top = Shade(WithAlpha(col, 1), lit),
                  bottom = Shade(WithAlpha(col, 1), lit * 0.86f);
      const Color cols[4] = {top, top, bottom, bottom};
      Quad(s.items, nullptr, q, cols);
    };
    if (kind.frontLayer > 0) {
      band(split, h.z, kind.frontColor);
      band(-h.z, split, sideColor);
    } else {
      band(-h.z, h.z, sideColor);
    }
  }
}

// Needs the final hidden rectangle, so the faces must be drawn first. The shadow is centred on the
// box's bounds, then moved right by 5% of their width and down by 8% of their height, away from
// the light.
void Renderer::AddShadow(const BoxOnScreen& b, SDL_Rect hidden, Sortable& sh) {
  sh.group = kShadows;
  // Painted at the size it is drawn (a scaled blit is slow), in steps of
  // an eighth of the box's size at rest: a turning box then needs only a
  // few sizes, painted once for every tile of its size, not a new one
  // every frame.
  const float bw = b.maxX - b.minX, bh = b.maxY - b.minY;
  // With a size at rest of 100 the step is 12, so a wanted 130 becomes 11 steps, or 132. The
  // result is at least one step, so the canvas is never empty.
  auto stepped = [](float want, int rest) {
    const int step = std::max(4, rest / 8);
    return std::max(step, static_cast<int>(std::lround(want / static_cast<float>(step))) * step);
  };
  const int sw = stepped(bw * 1.24f, static_cast<int>(static_cast<float>(b.faceW) * 1.24f)),
            shh = stepped(bh * 1.2f, static_cast<int>(static_cast<float>(b.faceH) * 1.2f));
  const float cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
  // The picture is shared by name and size, so its painter may depend on nothing but sw and shh.
  // Anything else it used would have to become part of the key.
  const CachedPicture* soft = art_.CustomSized("soft_shadow", sw, shh, [sw, shh](Fonts&) {
    Painted p{Canvas(sw, shh), {}};
    const float mx = static_cast<float>(sw) * 0.1f, my = static_cast<float>(shh) * 0.09f;
    const Vec2 centre{static_cast<float>(sw) / 2, static_cast<float>(shh) / 2};
    // For sw = 100, mx is 10 and the half width is 35. That leaves 15 pixels on either side, room
    // for the edge that is softened over 14.
    const Vec2 half{centre.x - mx * 1.5f, centre.y - my * 1.5f};
    const float soft = std::max(2.0f, mx * 1.4f);
    p.canvas.FillShape(
        0, 0, static_cast<float>(sw), static_cast<float>(shh),
        [&](Vec2 q) { return SdRoundRect(q, centre, half, mx) / soft; },
        Color{0.12f, 0.06f, 0.02f, 0.42f});
    return p;
  });
  // The colour is in the picture: a tinted blend takes a much slower
  // path in the software renderer, and there is a shadow under every tile.
  CopyAround(sh.items, soft,
             SDL_FRect{std::round(cx - static_cast<float>(sw) / 2 + bw * 0.05f),
                       std::round(cy - static_cast<float>(shh) / 2 + bh * 0.08f),
                       static_cast<float>(sw), static_cast<float>(shh)},
             hidden);
}

const CachedPicture* Renderer::BoxFace(const std::string& picture, const PictureLook* look,
                                       const BoxOnScreen& b) {
  if (look && look->turns) return art_.Turning(picture, b.faceW, b.faceH, look->standIn);
  return art_.Picture(picture, b.faceW, b.faceH);
}

void Renderer::AddBox(const GameObject& obj, const MeshRenderer& mr, const View& view,
                      std::vector<Sortable>& out, double time) {
  BoxOnScreen b;
  if (!ProjectBox(obj, mr, view, b)) return;
  const MeshKind& kind = mr.kind;
  const Material* mat = mr.materials.empty() ? nullptr : &mr.materials[0];
  const Color matColor = mat ? mat->color : Color{1, 1, 1, 1};
  const std::string picture = mat ? mat->name : std::string();
  // Texture corners TL, TR, BR, BL: the picture is upright along +y with its
  // right edge towards -x; the back reads upright once the box has turned
  // over about its x axis (as tiles and cards do), so a face-down box at
  // rest is a plain copy too.
  const Vec2 front[4] = {b.corner[7], b.corner[6], b.corner[4], b.corner[5]};
  // A half turn about x swaps top and bottom, so the -y corners 1 and 0 form the top edge here.
  const Vec2 back[4] = {b.corner[1], b.corner[0], b.corner[2], b.corner[3]};

  Sortable s;
  s.layer = LayerRank(mr.sortingLayer);
  s.order = mr.sortingOrder;
  s.depth = b.depth;
  s.group = kBoxes;
  // A halo or a bare front ends here, without sides, back or shadow. A front facing away is still
  // pushed with no items, so the object keeps its entry in the list.
  if (kind.shape == MeshKind::Shape::Halo) {
    AddHalo(kind, matColor, b, time, s);
    out.push_back(std::move(s));
    return;
  }
  if (kind.shape == MeshKind::Shape::Front) {
    if (b.frontVisible)
      DrawFace(s.items, art_.Picture(picture, b.faceW, b.faceH), front, matColor, nullptr);
    out.push_back(std::move(s));
    return;
  }

  const PictureLook* look = painters_ ? painters_->Picture(picture) : nullptr;
  const Color sideColor = look && look->hasEdge ? look->edge
                          : kind.hasSideColor   ? kind.sideColor
                                                : matColor;
  // A box that turns rises over its neighbours: its sides stay with its faces.
  Sortable under = s;
  // The box counts as lying flat while its z axis is within about 2.5 degrees of vertical.
  under.group = std::abs(obj.TransformDirection({0, 0, 1}).y) > 0.999f ? kSides : kBoxes;
  AddSides(obj, view, b, kind, sideColor, under);
  // Must be pushed before the face. When both are in kBoxes with equal depth, ListWorld falls back
  // to seq, and the sides have to be painted first.
  if (!under.items.empty()) out.push_back(std::move(under));
  SDL_Rect hidden{0, 0, 0, 0};  // where the face covers whatever is under the box
  const Color faceMod = Shade(WithAlpha(matColor, 1), 1);
  if (b.frontVisible) {
    DrawFace(s.items, BoxFace(picture, look, b), front, Times(faceMod, Color{1, 1, 1, matColor.a}),
             &hidden);
  } else if (look && look->turns) {
    // Face down: paint the face ahead of the turn.
    art_.PrefetchTurning(picture, b.faceW, b.faceH);
  }
  // The look's own back picture wins over the kind's. If neither names one, no back is drawn.
  const std::string& backName = look && !look->back.empty() ? look->back : kind.backPicture;
  if (b.backVisible && !backName.empty()) {
    const PictureLook* backLook = painters_ ? painters_->Picture(backName) : nullptr;
    const CachedPicture* pic = backLook && backLook->turns
                                   ? art_.TurningBack(backName, b.faceW, b.faceH)
                                   : art_.Picture(backName, b.faceW, b.faceH);
    DrawFace(s.items, pic, back, Color{1, 1, 1, matColor.a}, &hidden);
  }
  // The soft shadow, drawn with every other shadow before any box.
  if (kind.shadow) {
    Sortable sh;
    sh.layer = s.layer;
    sh.depth = s.depth;
    AddShadow(b, hidden, sh);
    out.push_back(std::move(sh));
  }
  out.push_back(std::move(s));
}

// ---- sprites, lines, particles, cursor ----------------------------------------

void Renderer::AddSprite(const GameObject& obj, const SpriteRenderer& sr, const View& view,
                         std::vector<Sortable>& out) {
  if (!sr.sprite) return;
  const Vec2 half = sr.sprite->size * 0.5f;
  const Vec3 tl = view.Project(obj.TransformPoint({-half.x, half.y, 0}));
  const Vec3 tr = view.Project(obj.TransformPoint({half.x, half.y, 0}));
  const Vec3 bl = view.Project(obj.TransformPoint({-half.x, -half.y, 0}));
  const Vec3 c = view.Project(obj.position());
  if (c.z <= view.nearClip) return;
  const float w = glm::length(Vec2{tr.x - tl.x, tr.y - tl.y});
  const float h = glm::length(Vec2{bl.x - tl.x, bl.y - tl.y});
  if (w < 1 || h < 1) return;
  // Rounded to half a degree, so a slow spin redraws only when it shows.
  const double halfDegrees = std::atan2(tr.y - tl.y, tr.x - tl.x) * 180.0 / 3.14159265358979 * 2;
  Sample(static_cast<float>(halfDegrees));
  const double angle = std::round(halfDegrees) / 2;
  Sortable s;
  s.layer = LayerRank(sr.sortingLayer);
  s.group = kSprites;
  s.order = sr.sortingOrder;
  s.depth = c.z;
  const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  const SDL_Rect whole{static_cast<int>(std::lround(c.x - w / 2)),
                       static_cast<int>(std::lround(c.y - h / 2)), pw, ph};
  if (angle == 0 && IsBackdrop(whole)) {
    // A background reaching past the screen's edges (so it covers every
    // screen shape): only the part in the window is painted and kept.
    Backdrop(s.items, sr.sprite->name, whole, sr.color);
  } else {
    const CachedPicture* pic = art_.Picture(sr.sprite->name, pw, ph);
    Copy(s.items, pic, SDL_FRect{c.x - w / 2, c.y - h / 2, w, h}, sr.color, SDL_BLENDMODE_BLEND,
         angle);
  }
  out.push_back(std::move(s));
}

void Renderer::AddLine(const LineRenderer& lr, const View& view, std::vector<Sortable>& out) {
  const int n = std::min<int>(lr.positionCount, static_cast<int>(lr.positions.size()));
  if (n < 2 || (lr.startWidth <= 0 && lr.endWidth <= 0)) return;
  Sortable s;
  s.layer = 1;
  s.group = kLines;
  for (int i = 0; i + 1 < n; ++i) {
    const Vec3 a = view.Project(lr.positions[static_cast<size_t>(i)]);
    const Vec3 b = view.Project(lr.positions[static_cast<size_t>(i + 1)]);
    if (a.z <= view.nearClip || b.z <= view.nearClip) continue;
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float wWorld = lr.startWidth + (lr.endWidth - lr.startWidth) * t;
    const float px = wWorld * view.focal / ((a.z + b.z) / 2);
    const Vec2 pa{a.x, a.y}, pb{b.x, b.y};
    const LineGlow& glow = lr.glow;
    if (glow.haloWidth > 0)
      Segment(s.items, pa, pb, px * glow.haloWidth,
              WithAlpha(lr.color, lr.color.a * glow.haloAlpha));
    Segment(s.items, pa, pb, px, lr.color);
    if (glow.coreWidth > 0)
      Segment(s.items, pa, pb, px * glow.coreWidth,
              Mix(lr.color, Color{1, 1, 1, 1}, glow.coreWhite));
  }
  out.push_back(std::move(s));
}

void Renderer::AddParticles(const GameObject& obj, const ParticleSystem& ps, const View& view,
                            double time, std::vector<Sortable>& out) {
  const std::uint64_t key = KeyOf(obj);
  // try_emplace stores the time only when the object is first seen, so later frames measure their
  // age from that moment.
  auto [it, fresh] = particleStart_.try_emplace(key, time);
  const float age = std::max(ps.age, static_cast<float>(time - it->second));
  (void)fresh;
  const float life = std::max(0.05f, ps.startLifetime);
  // No particle outlives life, so nothing is left to draw. Returning before objectTimed_ is set
  // lets a finished burst stop counting as moving.
  if (age > life * 1.05f) return;
  objectTimed_ = true;  // the particles move on every frame
  const PictureLook* look = painters_ ? painters_->Picture(ps.texture) : nullptr;
  if (!look) return;
  const CachedPicture* pic =
      art_.Picture(ps.texture, std::max(1, look->width), std::max(1, look->height));
  Sortable s;
  s.layer = LayerRank(ps.sortingLayer);
  s.group = kParticles;
  s.order = ps.sortingOrder;
  const Vec3 origin = obj.position();
  s.depth = view.ToCamera(origin).z;
  // Everything random comes from this seed and everything moving from the age, so no state is kept
  // per particle. The stride of 97 below keeps the six seeds of one particle apart from the next
  // one's.
  const std::uint32_t seed = static_cast<std::uint32_t>(key * 2654435761u);
  for (int i = 0; i < std::clamp(ps.burstCount, 0, 500); ++i) {
    const std::uint32_t k = seed + static_cast<std::uint32_t>(i) * 97u;
    const float lifeI = life * (0.6f + 0.4f * Unit(k + 1));
    if (age >= lifeI) continue;
    const float u = age / lifeI;
    // Directions over the upper hemisphere, spread out on the screen.
    const float theta = Unit(k + 2) * 6.2831853f, up = 0.2f + 0.8f * Unit(k + 3);
    // Gives dir a length of 1: for up = 0.6, flat is 0.8. As up is at least 0.2, no particle
    // starts out sideways or downwards.
    const float flat = std::sqrt(std::max(0.0f, 1 - up * up));
    const Vec3 dir{std::cos(theta) * flat, up, std::sin(theta) * flat};
    const float speed = ps.startSpeed * (0.4f + 0.6f * Unit(k + 4));
    // Speed eases off over the lifetime; gravity pulls down world y.
    const float travel = speed * lifeI * (1 - (1 - u) * (1 - u)) / 2;
    // travel is the integral of a speed falling evenly to zero: at u = 0.5 a particle has covered
    // 0.375 of speed * lifeI, and at the end 0.5.
    const Vec3 pos = origin + dir * travel + Vec3{0, -0.5f * ps.gravity * age * age, 0};
    const Vec3 pr = view.Project(pos);
    if (pr.z <= view.nearClip) continue;
    const float size =
        ps.startSize * (0.6f + 0.6f * Unit(k + 5)) * (ps.fades ? 1.0f - 0.5f * u : 1.0f);
    const float px = size * view.focal / pr.z * 2;
    Color col = Mix(ps.startColor, ps.endColor, u);
    // Full strength for the first two thirds of the lifetime, then a straight fade: at u = 0.9 the
    // factor is 0.3.
    if (ps.fades) col.a *= std::min(1.0f, (1 - u) * 3);
    Copy(s.items, pic, SDL_FRect{pr.x - px / 2, pr.y - px / 2, px, px}, col,
         ps.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD,
         ps.spins ? std::round(Unit(k + 6) * 90 + age * 120) : 0);
  }
  out.push_back(std::move(s));
}

void Renderer::CollectWorldObject(const GameObject& obj, const View& view, double time,
                                  std::vector<Sortable>& out) {
  if (!obj.activeInHierarchy()) return;
  objectTimed_ = false;
  if (auto* mr = obj.GetComponent<MeshRenderer>()) AddBox(obj, *mr, view, out, time);
  if (auto* sr = obj.GetComponent<SpriteRenderer>()) AddSprite(obj, *sr, view, out);
  if (auto* lr = obj.GetComponent<LineRenderer>()) AddLine(*lr, view, out);
  if (auto* ps = obj.GetComponent<ParticleSystem>(); ps && Engine::Get().particlesDrawn())
    AddParticles(obj, *ps, view, time, out);
  if (objectTimed_) timedObjects_.push_back(KeyOf(obj));
}

void Renderer::CollectWorld(Engine& engine, const View& view, std::vector<Sortable>& out) {
  const double time = engine.time();
  std::uint64_t seq = 0;
  engine.world().ForEach([&](GameObject& obj) {
    const size_t before = out.size();
    CollectWorldObject(obj, view, time, out);
    if (out.size() == before) return;
    Drawn& d = drawn_[KeyOf(obj)];
    d.sig.world = SigOf(out, before);
    d.firstPlaced = static_cast<std::uint32_t>(seq);
    d.places = static_cast<std::uint32_t>(out.size() - before);
    // An object's parts get consecutive numbers from firstPlaced on. ListWorld uses seq as an
    // index into placed_, which fits because it passes in an empty vector, so seq equals the
    // position in out.
    for (size_t i = before; i < out.size(); ++i) out[i].seq = seq++;
  });
}

void Renderer::ListWorld(Engine& engine, const View& view) {
  std::vector<Sortable> world;
  CollectWorld(engine, view, world);
  std::stable_sort(world.begin(), world.end(), [](const Sortable& a, const Sortable& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.group != b.group) return a.group < b.group;
    if (a.order != b.order) return a.order < b.order;
    // Only boxes and their sides are painted from far to near; the other groups go straight from
    // order to seq.
    if ((a.group == kBoxes || a.group == kSides) && std::abs(a.depth - b.depth) > 1e-4f)
      return a.depth > b.depth;
    return a.seq < b.seq;
  });
  // Where each part went, so that a changed object's new parts can take
  // their places in frames to come (see renderer_unchanged.cpp).
  placed_.resize(world.size());
  // start is read before the items are appended. placed_ is indexed by seq, not by draw position,
  // so an object's parts stay together there even when the sort spreads them out.
  for (Sortable& s : world) {
    const auto start = static_cast<std::uint32_t>(items_.size());
    placed_[s.seq] = Placed{s.layer, s.group, s.order,
                            s.depth, start,   static_cast<std::uint32_t>(s.items.size())};
    for (Item& it : s.items) items_.push_back(it);
  }
}

void Renderer::AddCursor(const Overlay& o, const View& view, double time) {
  SDL_FRect r{};
  if (o.cursor.kind == KeyCursor::Kind::World) {
    if (!view.valid) return;
    const Vec3 c = o.cursor.centre;
    // The cursor lies flat in the world, so size.y is its extent along z. The minimum and absolute
    // values below give a proper rectangle whichever way the two corners project.
    const float hx = o.cursor.size.x / 2, hz = o.cursor.size.y / 2;
    const Vec3 tl = view.Project(c + Vec3{-hx, 0.12f, hz});
    const Vec3 br = view.Project(c + Vec3{hx, 0.12f, -hz});
    r = SDL_FRect{std::min(tl.x, br.x) - 3, std::min(tl.y, br.y) - 3, std::abs(br.x - tl.x) + 6,
                  std::abs(br.y - tl.y) + 6};
  } else if (o.cursor.kind == KeyCursor::Kind::Screen) {
    const Rect& g = o.cursor.rect;
    r = fit_.Map(SDL_FRect{g.x, g.y, g.width, g.height});
    // The margin is added after mapping, so it stays 4 pixels at any window scale.
    r = SDL_FRect{r.x - 4, r.y - 4, r.w + 8, r.h + 8};
  } else {
    return;
  }
  const CachedPicture* ring = art_.Custom(kCursorRing, CursorRing());
  // The pulse below swings between 0.5 and 1 with time, so a frame showing the cursor is marked as
  // changing. The early returns leave the mark alone.
  timed_ = true;
  const float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(time * 5.0));
  NineSlice(items_, ring, r, Color{0.2f, 0.6f, 1.0f, pulse});
}

}  // namespace pp::sdl
