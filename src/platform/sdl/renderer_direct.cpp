// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The draw list painted straight into the software renderer's surface: what
// SDL draws slowly, and, when every item of a frame can be drawn so, the
// whole frame in bands of rows on a few threads.
#include <algorithm>
#include <cmath>

#include "platform/sdl/renderer.hpp"

namespace pp::sdl {

namespace {

// A textured quad as Quad makes it (corners 0 1 2, 2 3 0) that is an
// upright rectangle in one colour: a scaled copy of a part of its picture.
bool UprightQuad(const SDL_Vertex* v, const raster::Source& s, SDL_Rect& src, SDL_FRect& dst,
                 SDL_Color& mod) {
  const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[4];
  auto same = [](SDL_Color p, SDL_Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  };
  if (a.position.y != b.position.y || b.position.x != c.position.x ||
      c.position.y != d.position.y || d.position.x != a.position.x ||
      b.position.x <= a.position.x || d.position.y <= a.position.y || !same(a.color, b.color) ||
      !same(a.color, c.color) || !same(a.color, d.color) || a.tex_coord.y != b.tex_coord.y ||
      b.tex_coord.x != c.tex_coord.x || c.tex_coord.y != d.tex_coord.y ||
      d.tex_coord.x != a.tex_coord.x)
    return false;
  const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
  const int x0 = static_cast<int>(std::lround(a.tex_coord.x * W));
  const int y0 = static_cast<int>(std::lround(a.tex_coord.y * H));
  const int x1 = static_cast<int>(std::lround(c.tex_coord.x * W));
  const int y1 = static_cast<int>(std::lround(c.tex_coord.y * H));
  if (x1 <= x0 || y1 <= y0) return false;
  src = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  dst = SDL_FRect{a.position.x, a.position.y, b.position.x - a.position.x,
                  d.position.y - a.position.y};
  mod = a.color;
  return true;
}

}  // namespace

bool Renderer::Direct(const Item& it) const {
  if (it.kind == Item::Kind::Geometry)
    return raster::Drawable(it.blend, SDL_Color{255, 255, 255, 255}) &&
           (!it.texture || it.source.pixels);
  if (it.kind != Item::Kind::Copy || !it.source.pixels) return false;
  return raster::Drawable(
      it.angle != 0 && it.blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : it.blend, it.mod);
}

void Renderer::DrawDirect(const Item& it, const raster::Target& t) const {
  const SDL_FRect& b = it.bounds;
  const SDL_Rect& c = t.clip;
  if (b.x >= static_cast<float>(c.x + c.w) || b.x + b.w <= static_cast<float>(c.x) ||
      b.y >= static_cast<float>(c.y + c.h) || b.y + b.h <= static_cast<float>(c.y))
    return;
  if (it.kind == Item::Kind::Geometry) {
    const SDL_Vertex* v = vertices_.data() + it.firstVertex;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color mod;
    // An upright quad is quicker as a scaled copy.
    if (it.texture && it.vertexCount == 6 && UprightQuad(v, it.source, src, dst, mod) &&
        raster::CopyScaled(t, it.source, src, dst, it.blend, mod))
      return;
    raster::DrawTriangles(t, v, it.vertexCount, it.blend, it.texture ? &it.source : nullptr);
    return;
  }
  if (it.angle != 0) {
    // The circle its painted pixels reach, scaled as it is drawn (as the
    // item's bounds are), a pixel more for sampling at the nearest pixel.
    const float scale = std::max(it.dst.w / static_cast<float>(std::max(1, it.source.width)),
                                 it.dst.h / static_cast<float>(std::max(1, it.source.height)));
    return raster::CopyTurned(t, it.source, it.dst, it.angle, it.blend, it.mod,
                              it.reach > 0 ? it.reach * scale + 1 : 0);
  }
  const SDL_Rect src = it.src.w > 0 ? it.src : SDL_Rect{0, 0, it.source.width, it.source.height};
  if (it.scaled)
    raster::CopyScaled(t, it.source, src, it.dst, it.blend, it.mod);
  else
    raster::Copy(t, it.source, src, static_cast<int>(std::lround(it.dst.x)),
                 static_cast<int>(std::lround(it.dst.y)), it.blend, it.mod);
}

bool Renderer::PaintsOver(const Item& it, SDL_Rect& rect) {
  if (it.kind != Item::Kind::Copy || it.angle != 0 || it.blend != SDL_BLENDMODE_NONE ||
      !it.source.pixels || !raster::Drawable(it.blend, it.mod))
    return false;
  // The pixels raster::Copy and raster::CopyScaled paint.
  const SDL_Rect whole{0, 0, it.source.width, it.source.height};
  const SDL_Rect src = it.src.w > 0 ? it.src : whole;
  if (it.scaled) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&src, &whole, &inside) || !SDL_RectEquals(&inside, &src)) return false;
    rect = SDL_Rect{static_cast<int>(it.dst.x), static_cast<int>(it.dst.y),
                    static_cast<int>(it.dst.w), static_cast<int>(it.dst.h)};
  } else {
    SDL_Rect part;
    if (!SDL_IntersectRect(&src, &whole, &part)) return false;
    rect = SDL_Rect{static_cast<int>(std::lround(it.dst.x)) + part.x - src.x,
                    static_cast<int>(std::lround(it.dst.y)) + part.y - src.y, part.w, part.h};
  }
  return rect.w > 0 && rect.h > 0;
}

void Renderer::FindCovers(std::vector<Covering>& out) const {
  out.clear();
  const int n = static_cast<int>(items_.size());
  // Only items the area meets (see DrawAllDirect).
  auto paints = [this](int i, SDL_Rect& r) {
    return boxes_[static_cast<size_t>(i)].w > 0 && PaintsOver(items_[static_cast<size_t>(i)], r);
  };
  for (int i = 0; i < n;) {
    SDL_Rect r;
    if (!paints(i, r)) {
      ++i;
      continue;
    }
    // A face seen slanted is a stack of strips, each too low to cover a
    // block on its own: together they cover the rectangle inside them all.
    const int first = i;
    for (++i; i < n; ++i) {
      SDL_Rect next;
      if (!paints(i, next) || next.y != r.y + r.h) break;
      const int x0 = std::max(r.x, next.x), x1 = std::min(r.x + r.w, next.x + next.w);
      if (x1 - x0 < raster::Cover::kBlock) break;
      r = SDL_Rect{x0, r.y, x1 - x0, r.h + next.h};
    }
    out.push_back(Covering{r, first});
  }
}

std::uint64_t Renderer::KeptSig(const SDL_Rect& area, bool clear, size_t first) const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint64_t>(width_) << 32 | static_cast<std::uint32_t>(height_));
  mix(static_cast<std::uint64_t>(area.x) << 32 | static_cast<std::uint32_t>(area.y));
  mix(static_cast<std::uint64_t>(area.w) << 32 | static_cast<std::uint32_t>(area.h));
  mix(clear ? (static_cast<std::uint64_t>(clear_.r) << 16 | clear_.g << 8 | clear_.b) + 1 : 0);
  mix(first);
  for (size_t i = 0; i < first; ++i)
    if (boxes_[i].w > 0) mix(items_[i].sig);
  return h ? h : 1;
}

bool Renderer::FromKept(const raster::Target& whole, bool clear, size_t& first) {
  const SDL_Rect& a = whole.clip;
  // Only an area of a few changed items, the first of them turned, where
  // what lies under it stood still.
  if (items_.size() != shown_.size() ||
      static_cast<long>(a.w) * a.h * 8 > static_cast<long>(width_) * height_)
    return false;
  size_t k = 0;
  while (k < items_.size() && (boxes_[k].w <= 0 || items_[k].sig == shown_[k].first)) ++k;
  if (k == 0 || k == items_.size() || items_[k].kind != Item::Kind::Copy || items_[k].angle == 0)
    return false;
  const std::uint64_t sig = KeptSig(a, clear, k);
  const size_t w = static_cast<size_t>(a.w);
  auto rowOf = [&whole, &a](int y) {
    return whole.pixels + static_cast<std::ptrdiff_t>(y) * whole.pitch + a.x;
  };
  if (kept_.sig == sig && SDL_RectEquals(&kept_.area, &a)) {
    for (int y = 0; y < a.h; ++y)
      std::copy_n(kept_.pixels.data() + static_cast<size_t>(y) * w, w, rowOf(a.y + y));
    first = k;
    ++fromKept_;
    return true;
  }
  // Kept now: the items under, drawn whole (no item over them hides any of
  // their pixels, as it may not at the next step), then the rest as ever.
  raster::Target part = whole;
  if (clear) raster::Fill(whole, clear_);
  for (size_t i = 0; i < k; ++i) {
    if (boxes_[i].w <= 0 || !SDL_IntersectRect(&boxes_[i], &a, &part.clip)) continue;
    DrawDirect(items_[i], part);
  }
  kept_.pixels.resize(w * static_cast<size_t>(a.h));
  for (int y = 0; y < a.h; ++y)
    std::copy_n(rowOf(a.y + y), w, kept_.pixels.data() + static_cast<size_t>(y) * w);
  kept_.area = a;
  kept_.sig = sig;
  first = k;
  return true;
}

bool Renderer::DrawAllDirect(const SDL_Rect& area, bool clear) {
  raster::Target whole;
  if (!raster::Target::Of(DirectSurface(), &area, whole)) return false;
  const SDL_Rect& a = whole.clip;
  // Each item's bounds in whole pixels, a pixel or two more every way;
  // none for those the area does not meet.
  boxes_.assign(items_.size(), SDL_Rect{0, 0, 0, 0});
  // The pixels the items paint in the area, counted once for each item over
  // them: what drawing it costs.
  long work = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    const SDL_FRect& f = it.bounds;
    const bool touches = f.x < static_cast<float>(a.x + a.w) &&
                         f.x + f.w > static_cast<float>(a.x) &&
                         f.y < static_cast<float>(a.y + a.h) && f.y + f.h > static_cast<float>(a.y);
    if (!touches) continue;
    if (!Direct(it)) return false;
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    const int x0 = px(f.x) - 2, y0 = px(f.y) - 2;
    boxes_[i] = SDL_Rect{x0, y0, px(f.x + f.w) + 2 - x0, px(f.y + f.h) + 2 - y0};
    SDL_Rect in;
    if (SDL_IntersectRect(&boxes_[i], &a, &in)) work += static_cast<long>(in.w) * in.h;
  }
  SDL_RenderFlush(sdl_);
  // Small areas (a fan turning over its backdrop, a button) are not worth
  // waking threads for, but a small area painted over many times is: a burst
  // of sparkles over one spot paints it tens of times over, where the fan
  // and what lies under it paint theirs three or four times.
  constexpr long kBandedWork = 512L * 512L;
  constexpr long kOverdrawn = 5;
  const long pixels = static_cast<long>(a.w) * a.h;
  const bool heavy = pixels >= kBandedWork || (work >= kBandedWork && work >= kOverdrawn * pixels);
  if (!bands_ && heavy) bands_ = std::make_unique<Bands>(Bands::Useful());
  const bool banded = bands_ && heavy;
  // A few bands per thread, of at least 32 rows each; on one thread too,
  // since a band's rows stay in the cache while all its items are drawn.
  const int count = banded ? std::clamp(a.h / 32, 1, 4 * std::max(2, bands_->threads())) : 1;
  // Under a turning picture the area may start from the pixels kept (or
  // keep them for its next step); a kept area is never drawn in bands.
  size_t first = 0;
  if (!banded && FromKept(whole, clear, first)) clear = false;
  // Each item is drawn only where no opaque item drawn later covers it.
  FindCovers(covers_);
  auto band = [&](int k) {
    raster::Target t = whole;
    const int y0 = a.y + a.h * k / count, y1 = a.y + a.h * (k + 1) / count;
    t.clip = SDL_Rect{a.x, y0, a.w, y1 - y0};
    thread_local raster::Cover cover;
    cover.Reset(t.clip);
    for (const Covering& c : covers_)
      if (SDL_HasIntersection(&c.rect, &t.clip)) cover.Add(c.rect, c.first);
    raster::Target part = t;
    if (clear)
      cover.Visible(-1, t.clip, [&](const SDL_Rect& r) {
        part.clip = r;
        raster::Fill(part, clear_);
      });
    for (size_t i = first; i < items_.size(); ++i) {
      const SDL_Rect& b = boxes_[i];
      if (b.w <= 0 || b.y >= t.clip.y + t.clip.h || b.y + b.h <= t.clip.y) continue;
      const Item& it = items_[i];
      cover.Visible(static_cast<int>(i), b, [&](const SDL_Rect& r) {
        part.clip = r;
        DrawDirect(it, part);
      });
    }
  };
  if (banded)
    bands_->Run(count, band);
  else
    band(0);
  return true;
}

}  // namespace pp::sdl
