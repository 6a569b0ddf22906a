// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The renderer's primitives: copies (whole, around a hole, nine-sliced,
// in level bands), textured and flat quads, line segments.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sdl/renderer.hpp"
#include "platform/sdl/renderer_parts.hpp"

namespace pp::sdl {

using parts::Around;
using parts::ToSdl;

namespace {

raster::Source SourceOf(const CachedPicture& pic) {
  return raster::Source{
      pic.pixels, pic.pitch, pic.width, pic.height,
      pic.rows.size() == static_cast<size_t>(pic.height) * 2 ? pic.rows.data() : nullptr};
}

}  // namespace

float Renderer::Reach(const CachedPicture& pic) {
  if (!pic.pixels || pic.width <= 0 || pic.height <= 0) return 0;
  const auto known = reach_.find(pic.id);
  if (known != reach_.end()) return known->second;
  // A turned picture paints only where its pixels are not clear: the fan's
  // blades reach the circle inside its square, about half the square's
  // corner circle, so a step of its turn repaints half as much. Measured to
  // the far corner of each row's outermost pixels.
  const float cx = static_cast<float>(pic.width) / 2, cy = static_cast<float>(pic.height) / 2;
  float far = 0;
  for (int y = 0; y < pic.height; ++y) {
    const std::uint32_t* row = pic.pixels + static_cast<std::ptrdiff_t>(y) * pic.pitch;
    int first = 0, last = pic.width - 1;
    while (first <= last && (row[first] >> 24) == 0) ++first;
    while (last >= first && (row[last] >> 24) == 0) --last;
    if (first > last) continue;
    const float dy =
        std::max(std::abs(static_cast<float>(y) - cy), std::abs(static_cast<float>(y + 1) - cy));
    const float dx = std::max(std::abs(static_cast<float>(first) - cx),
                              std::abs(static_cast<float>(last + 1) - cx));
    far = std::max(far, std::hypot(dx, dy));
  }
  if (reach_.size() >= 256) reach_.clear();  // pictures come and go
  reach_.emplace(pic.id, far);
  return far;
}

void Renderer::Copy(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst, Color mod,
                    SDL_BlendMode blend, double angle) {
  if (!pic || !pic->texture || dst.w <= 0 || dst.h <= 0 || mod.a <= 0.004f) return;
  // A picture painted for this size is copied pixel for pixel: a scaled
  // blit costs many times more in the software renderer.
  const bool exact = std::abs(dst.w - static_cast<float>(pic->width)) <= 1.5f &&
                     std::abs(dst.h - static_cast<float>(pic->height)) <= 1.5f;
  if (exact) {
    Sample(dst.x + (dst.w - static_cast<float>(pic->width)) / 2);
    Sample(dst.y + (dst.h - static_cast<float>(pic->height)) / 2);
    dst = SDL_FRect{std::round(dst.x + (dst.w - static_cast<float>(pic->width)) / 2),
                    std::round(dst.y + (dst.h - static_cast<float>(pic->height)) / 2),
                    static_cast<float>(pic->width), static_cast<float>(pic->height)};
  } else {
    for (const float v : {dst.x, dst.y, dst.w, dst.h}) Sample(v);
  }
  if (!exact && angle != 0 && !(partial_ && pic->pixels)) {
    // Turned and scaled (particles) as two triangles: SDL's software
    // renderer would make a turned, scaled copy of the picture for every
    // draw. Where we draw its pixels ourselves, a turned copy samples the
    // picture directly at a third of the triangles' cost, and skips its
    // clear pixels early: a burst of sparkles at a stage's end lays a few
    // million of them over one spot.
    const float a = static_cast<float>(angle * 3.14159265358979 / 180.0);
    const Vec2 c{dst.x + dst.w / 2, dst.y + dst.h / 2};
    const Vec2 ux = Vec2{std::cos(a), std::sin(a)} * (dst.w / 2);
    const Vec2 uy = Vec2{-std::sin(a), std::cos(a)} * (dst.h / 2);
    const Vec2 q[4] = {c - ux - uy, c + ux - uy, c + ux + uy, c - ux + uy};
    const Color cols[4] = {mod, mod, mod, mod};
    Quad(into, pic, q, cols);
    into.back().blend = blend;
    return;
  }
  // A turned picture at its own size (the windmill's fan) is a turned copy,
  // a quarter of what two textured triangles cost in software.
  if (pic->opaque && blend == SDL_BLENDMODE_BLEND && mod.a >= 0.999f && angle == 0)
    blend = SDL_BLENDMODE_NONE;
  Item it;
  it.kind = Item::Kind::Copy;
  it.texture = pic->texture;
  it.picture = pic->id;
  it.dst = dst;
  it.mod = ToSdl(mod);
  it.blend = blend;
  it.angle = angle;
  it.scaled = !exact || angle != 0;
  it.source = SourceOf(*pic);
  if (angle != 0) it.reach = Reach(*pic);
  const SDL_Rect& s = pic->solid;
  const int W = pic->width, H = pic->height;
  if (partial_ && exact && angle == 0 && blend == SDL_BLENDMODE_BLEND && it.mod.a == 255 &&
      W * H >= 1024 && 2 * s.w * s.h >= W * H) {
    // Mostly opaque (a tile's back, a panel): the software renderer copies
    // the opaque middle without blending, four times quicker, and blends
    // only the edges around it.
    auto piece = [&](SDL_Rect src, SDL_BlendMode mode) {
      if (src.w <= 0 || src.h <= 0) return;
      Item p = it;
      p.src = src;
      p.blend = mode;
      p.dst = SDL_FRect{dst.x + static_cast<float>(src.x), dst.y + static_cast<float>(src.y),
                        static_cast<float>(src.w), static_cast<float>(src.h)};
      into.push_back(p);
    };
    piece(s, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& edge : Around(W, H, s)) piece(edge, SDL_BLENDMODE_BLEND);
    return;
  }
  into.push_back(it);
}

void Renderer::Quad(std::vector<Item>& into, const CachedPicture* pic, const Vec2 p[4],
                    const Color cols[4], Vec2 uv0, Vec2 uv1) {
  Item it;
  it.kind = Item::Kind::Geometry;
  it.texture = pic ? pic->texture : nullptr;
  it.picture = pic ? pic->id : 0;
  if (pic) it.source = SourceOf(*pic);
  it.firstVertex = static_cast<int>(vertices_.size());
  for (int k = 0; k < 4; ++k) Sample(p[k].x), Sample(p[k].y);
  const Vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  for (int k : {0, 1, 2, 2, 3, 0}) {
    SDL_Vertex v;
    v.position = SDL_FPoint{p[k].x, p[k].y};
    v.color = ToSdl(cols[k]);
    v.tex_coord = SDL_FPoint{uv[k].x, uv[k].y};
    vertices_.push_back(v);
  }
  it.vertexCount = 6;
  it.scaled = it.texture != nullptr;
  // Opaque flat triangles need no blending (much quicker in software).
  if (!it.texture && cols[0].a >= 0.999f && cols[1].a >= 0.999f && cols[2].a >= 0.999f &&
      cols[3].a >= 0.999f)
    it.blend = SDL_BLENDMODE_NONE;
  into.push_back(it);
}

Renderer::Item Renderer::ScaledCopy(const CachedPicture& pic, Color mod) {
  Item it;
  it.kind = Item::Kind::Copy;
  it.texture = pic.texture;
  it.picture = pic.id;
  it.mod = ToSdl(mod);
  it.blend = pic.opaque && it.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  it.scaled = true;
  it.source = SourceOf(pic);
  return it;
}

bool Renderer::LevelQuad(std::vector<Item>& into, const CachedPicture* pic, const Vec2 q[4],
                         Color mod) {
  if (!partial_ || !pic->texture || std::abs(q[0].y - q[1].y) > 0.5f ||
      std::abs(q[3].y - q[2].y) > 0.5f)
    return false;
  const float top = (q[0].y + q[1].y) / 2, bottom = (q[3].y + q[2].y) / 2;
  if (bottom - top < 2 || q[1].x <= q[0].x || q[2].x <= q[3].x) return false;
  // A tile turning about the screen's horizontal axis keeps its top and
  // bottom edges level. Drawn as a few bands of rows, each a scaled copy
  // whose sides follow the slanted edges to within a pixel, it looks like
  // the textured triangles and costs a fraction of them in software.
  const float slant = std::max(std::abs(q[3].x - q[0].x), std::abs(q[2].x - q[1].x));
  const int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
  const int bands = std::clamp(static_cast<int>(std::ceil(slant / 1.5f)), 1, std::min(12, y1 - y0));
  const float H = static_cast<float>(pic->height);
  Item it = ScaledCopy(*pic, mod);
  int srcDone = 0;
  for (int i = 0; i < bands; ++i) {
    const int ya = y0 + (y1 - y0) * i / bands, yb = y0 + (y1 - y0) * (i + 1) / bands;
    if (yb <= ya) continue;
    const float t = ((static_cast<float>(ya + yb)) / 2 - top) / (bottom - top);
    const float xl = q[0].x + (q[3].x - q[0].x) * t, xr = q[1].x + (q[2].x - q[1].x) * t;
    const int srcEnd = i + 1 == bands
                           ? pic->height
                           : std::clamp(static_cast<int>(std::lround(
                                            H * (static_cast<float>(yb) - top) / (bottom - top))),
                                        srcDone, pic->height);
    if (srcEnd <= srcDone) continue;
    it.src = SDL_Rect{0, srcDone, pic->width, srcEnd - srcDone};
    it.dst = SDL_FRect{std::round(xl), static_cast<float>(ya), std::round(xr) - std::round(xl),
                       static_cast<float>(yb - ya)};
    srcDone = srcEnd;
    if (it.dst.w >= 1) into.push_back(it);
  }
  return true;
}

void Renderer::CopyAround(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst,
                          SDL_Rect hole) {
  if (!pic || !pic->texture) return;
  const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), pic->width, pic->height};
  SDL_Rect h;
  if (!partial_ || dst.w != static_cast<float>(pic->width) ||
      dst.h != static_cast<float>(pic->height) || !SDL_IntersectRect(&whole, &hole, &h))
    return Copy(into, pic, dst, Color{1, 1, 1, 1});
  // The parts around the hole, in the picture's pixels.
  for (const SDL_Rect& src :
       Around(pic->width, pic->height, SDL_Rect{h.x - whole.x, h.y - whole.y, h.w, h.h})) {
    if (src.w <= 0 || src.h <= 0) continue;
    Item it;
    it.kind = Item::Kind::Copy;
    it.texture = pic->texture;
    it.picture = pic->id;
    it.src = src;
    it.dst = SDL_FRect{dst.x + static_cast<float>(src.x), dst.y + static_cast<float>(src.y),
                       static_cast<float>(src.w), static_cast<float>(src.h)};
    it.blend = pic->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    it.source = SourceOf(*pic);
    into.push_back(it);
  }
}

namespace {

// How many times smaller than it shows a backdrop is painted beyond the
// scene's screen, where it only frames the game (and a soft one wholly):
// soft pictures look the same enlarged, and at 1920 x 1080 a window-wide
// backdrop would keep twice the memory of the screen's own.
constexpr int kBeyondStep = 4;
// Drawn scaled by SDL (where the frame is not drawn by our own copies), such
// a part is painted whole in any redraw that touches it (clipped, SDL's
// scaled copy samples its picture differently). So it is drawn in cells of
// this many of its pixels: a tile turning by the screen's edge then redraws
// the cells beside it, not the window's whole side.
constexpr int kBeyondCell = 32;
// A picture kept as its rows' colours is drawn as those colours stretched
// across, in strips of at most this many rows: cut by an area painted
// through SDL, only the strips it meets are painted whole.
constexpr int kRowStrip = 32;

SDL_FRect ToF(SDL_Rect r) {
  return SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                   static_cast<float>(r.h)};
}

int FloorTo(int v, int k) { return (v >= 0 ? v : v - k + 1) / k * k; }
int CeilTo(int v, int k) { return FloorTo(v + k - 1, k); }

}  // namespace

bool Renderer::IsBackdrop(SDL_Rect whole) const {
  const SDL_Rect window{0, 0, width_, height_};
  SDL_Rect seen, on;
  if (!SDL_IntersectRect(&whole, &window, &seen)) return false;
  const bool coversScreen =
      SDL_IntersectRect(&whole, &screen_, &on) && SDL_RectEquals(&on, &screen_);
  const bool larger = static_cast<long>(whole.w) * whole.h > static_cast<long>(width_) * height_;
  return (coversScreen && !SDL_RectEquals(&whole, &screen_)) ||
         (larger && !SDL_RectEquals(&whole, &seen));
}

std::vector<Renderer::BackdropPart> Renderer::BackdropParts(SDL_Rect whole, bool soft) const {
  std::vector<BackdropPart> parts;
  const SDL_Rect window{0, 0, width_, height_};
  SDL_Rect seen, centre;
  if (!SDL_IntersectRect(&whole, &window, &seen)) return parts;
  const int k = kBeyondStep;
  // The screen's part, widened to the small painting's pixel grid (whole's
  // corner, steps of k) so the parts beyond it meet it on a grid line. A
  // soft picture is all from the small painting.
  const bool onScreen = !soft && SDL_IntersectRect(&seen, &screen_, &centre);
  if (onScreen) {
    const int x0 = whole.x + FloorTo(centre.x - whole.x, k);
    const int y0 = whole.y + FloorTo(centre.y - whole.y, k);
    const int x1 = whole.x + CeilTo(centre.x + centre.w - whole.x, k);
    const int y1 = whole.y + CeilTo(centre.y + centre.h - whole.y, k);
    const SDL_Rect grid{x0, y0, x1 - x0, y1 - y0};
    SDL_IntersectRect(&grid, &seen, &centre);
    parts.push_back({whole.w, whole.h,
                     SDL_Rect{centre.x - whole.x, centre.y - whole.y, centre.w, centre.h}, centre});
  }
  // The rest of the window from the picture painted k times smaller, each
  // of its pixels drawn as k x k (cut at the window's edges).
  const int lw = (whole.w + k - 1) / k, lh = (whole.h + k - 1) / k;
  const std::array<SDL_Rect, 4> beyond =
      onScreen ? Around(seen.w, seen.h,
                        SDL_Rect{centre.x - seen.x, centre.y - seen.y, centre.w, centre.h})
               : std::array<SDL_Rect, 4>{SDL_Rect{0, 0, seen.w, seen.h}, {}, {}, {}};
  for (SDL_Rect part : beyond) {
    if (part.w <= 0 || part.h <= 0) continue;
    part.x += seen.x - whole.x, part.y += seen.y - whole.y;  // in the picture's pixels
    const int sx0 = part.x / k, sy0 = part.y / k;
    const int sx1 = std::min(lw, (part.x + part.w + k - 1) / k);
    const int sy1 = std::min(lh, (part.y + part.h + k - 1) / k);
    if (sx1 <= sx0 || sy1 <= sy0) continue;
    const SDL_Rect grid{whole.x + sx0 * k, whole.y + sy0 * k, (sx1 - sx0) * k, (sy1 - sy0) * k};
    SDL_Rect dst;
    if (!SDL_IntersectRect(&grid, &window, &dst)) continue;
    parts.push_back(
        {lw, lh, SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0}, dst, k, SDL_Point{grid.x, grid.y}});
  }
  return parts;
}

bool Renderer::Soft(const std::string& name) const {
  const PictureLook* look = painters_ ? painters_->Picture(name) : nullptr;
  return look && look->soft;
}

bool Renderer::PlainRows(const std::string& name) const {
  const PictureLook* look = painters_ ? painters_->Picture(name) : nullptr;
  return look && look->plainRows;
}

bool Renderer::AsPlainRows(const BackdropPart& p) {
  // (Beyond the largest picture painted, a part is cut short and drawn
  // stretched, as before.)
  const int most = ArtCache::kLargestSide;
  return p.step <= 1 && p.part.x + p.part.w <= std::min(p.w, most) &&
         p.part.y + p.part.h <= std::min(p.h, most);
}

void Renderer::PlainRowsPart(std::vector<Item>& into, const std::string& name,
                             const BackdropPart& p, Color mod) {
  const CachedPicture* rows = art_.PlainRows(name, p.w, p.h, p.part);
  if (!rows || !rows->texture || mod.a <= 0.004f) return;
  // Every box is asked for at once, so all are on their way together; drawn
  // before all are ready, the part would show its rows' colours over a box.
  std::vector<const CachedPicture*> boxes;
  bool ready = true;
  for (const SDL_Rect& b : rows->boxes) {
    const SDL_Rect inPicture{p.part.x + b.x, p.part.y + b.y, b.w, b.h};
    boxes.push_back(art_.PicturePart(name, p.w, p.h, inPicture));
    ready = ready && boxes.back() && boxes.back()->texture;
  }
  if (!ready) return;
  // The strips beside the boxes, none over another (a translucent picture
  // then blends each pixel once, as the whole would).
  Item strip = ScaledCopy(*rows, mod);
  auto across = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; x1 > x0 && y < y1; y += kRowStrip) {
      const int n = std::min(kRowStrip, y1 - y);
      strip.src = SDL_Rect{0, y, 1, n};
      strip.dst = ToF(SDL_Rect{p.dst.x + x0, p.dst.y + y, x1 - x0, n});
      into.push_back(strip);
    }
  };
  int y = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const SDL_Rect& b = rows->boxes[i];
    across(0, p.part.w, y, b.y);
    across(0, b.x, b.y, b.y + b.h);
    Copy(into, boxes[i], ToF(SDL_Rect{p.dst.x + b.x, p.dst.y + b.y, b.w, b.h}), mod);
    across(b.x + b.w, p.part.w, b.y, b.y + b.h);
    y = b.y + b.h;
  }
  across(0, p.part.w, y, p.part.h);
}

void Renderer::Backdrop(std::vector<Item>& into, const std::string& name, SDL_Rect whole,
                        Color mod) {
  const bool plainRows = PlainRows(name);
  for (const BackdropPart& p : BackdropParts(whole, Soft(name))) {
    if (plainRows && AsPlainRows(p)) {
      PlainRowsPart(into, name, p, mod);
      continue;
    }
    const CachedPicture* pic = art_.PicturePart(name, p.w, p.h, p.part);
    if (p.step <= 1 || !pic || !pic->texture || mod.a <= 0.004f) {
      Copy(into, pic, ToF(p.dst), mod);
      continue;
    }
    Item it = ScaledCopy(*pic, mod);
    const int k = p.step, cell = kBeyondCell * k;
    for (int y = 0; y < pic->height * k; y += cell)
      for (int x = 0; x < pic->width * k; x += cell) {
        const SDL_Rect grid{p.at.x + x, p.at.y + y, std::min(cell, pic->width * k - x),
                            std::min(cell, pic->height * k - y)};
        SDL_Rect dst;
        if (!SDL_IntersectRect(&grid, &p.dst, &dst)) continue;
        // The picture's pixels under the cell's part in the window.
        const int sx0 = (dst.x - p.at.x) / k, sy0 = (dst.y - p.at.y) / k;
        const int sx1 = (dst.x + dst.w - p.at.x + k - 1) / k;
        const int sy1 = (dst.y + dst.h - p.at.y + k - 1) / k;
        it.src = SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0};
        it.dst = ToF(dst);
        into.push_back(it);
      }
  }
}

void Renderer::PrefetchBackdrop(const std::string& name, SDL_Rect whole) {
  if (!IsBackdrop(whole)) return art_.Prefetch(name, whole.w, whole.h);
  const bool plainRows = PlainRows(name);
  for (const BackdropPart& p : BackdropParts(whole, Soft(name))) {
    if (!plainRows || !AsPlainRows(p)) {
      art_.PrefetchPart(name, p.w, p.h, p.part);
      continue;
    }
    // The boxes are known once the rows are painted.
    if (const CachedPicture* rows = art_.PrefetchPlainRows(name, p.w, p.h, p.part))
      for (const SDL_Rect& b : rows->boxes)
        art_.PrefetchPart(name, p.w, p.h, SDL_Rect{p.part.x + b.x, p.part.y + b.y, b.w, b.h});
  }
}

void Renderer::NineSlice(std::vector<Item>& into, const CachedPicture* pic, SDL_FRect dst,
                         Color mod) {
  if (!pic || !pic->texture) return;
  const Slices s = pic->slices;
  if (!s.any()) return Copy(into, pic, dst, mod);
  // Corners keep their size (shrunk when the target is smaller than two).
  const float k = std::min({1.0f, dst.w / static_cast<float>(s.left + s.right),
                            dst.h / static_cast<float>(s.top + s.bottom)});
  const float xs[4] = {dst.x, dst.x + s.left * k, dst.x + dst.w - s.right * k, dst.x + dst.w};
  const float ys[4] = {dst.y, dst.y + s.top * k, dst.y + dst.h - s.bottom * k, dst.y + dst.h};
  const float W = static_cast<float>(pic->width), H = static_cast<float>(pic->height);
  const float us[4] = {0, s.left / W, 1 - s.right / W, 1};
  const float vs[4] = {0, s.top / H, 1 - s.bottom / H, 1};
  const Color cols[4] = {mod, mod, mod, mod};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vec2 p[4] = {
          {xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      Quad(into, pic, p, cols, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

void Renderer::Segment(std::vector<Item>& into, Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  const float len = glm::length(d);
  if (len < 0.01f || width <= 0.05f) return;
  d /= len;
  const Vec2 n = Vec2{-d.y, d.x} * (width / 2);
  // Slightly past each end so joints close.
  a -= d * (width * 0.5f), b += d * (width * 0.5f);
  const Vec2 p[4] = {a + n, b + n, b - n, a - n};
  const Color cols[4] = {c, c, c, c};
  Quad(into, nullptr, p, cols);
}
}  // namespace pp::sdl
