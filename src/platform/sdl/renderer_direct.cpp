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
  if (it.angle != 0) return raster::CopyTurned(t, it.source, it.dst, it.angle, it.blend, it.mod);
  const SDL_Rect src = it.src.w > 0 ? it.src : SDL_Rect{0, 0, it.source.width, it.source.height};
  if (it.scaled)
    raster::CopyScaled(t, it.source, src, it.dst, it.blend, it.mod);
  else
    raster::Copy(t, it.source, src, static_cast<int>(std::lround(it.dst.x)),
                 static_cast<int>(std::lround(it.dst.y)), it.blend, it.mod);
}

bool Renderer::DrawAllDirect(const SDL_Rect& area, bool clear) {
  raster::Target whole;
  if (!raster::Target::Of(DirectSurface(), &area, whole)) return false;
  const SDL_Rect& a = whole.clip;
  for (const Item& it : items_) {
    const SDL_FRect& b = it.bounds;
    const bool touches = b.x < static_cast<float>(a.x + a.w) &&
                         b.x + b.w > static_cast<float>(a.x) &&
                         b.y < static_cast<float>(a.y + a.h) && b.y + b.h > static_cast<float>(a.y);
    if (touches && !Direct(it)) return false;
  }
  SDL_RenderFlush(sdl_);
  // Small areas (a fan turning, a button) are not worth waking threads for.
  constexpr long kBandedArea = 512L * 512L;
  if (!bands_ && static_cast<long>(a.w) * a.h >= kBandedArea)
    bands_ = std::make_unique<Bands>(Bands::Useful());
  const bool banded = bands_ && static_cast<long>(a.w) * a.h >= kBandedArea;
  // A few bands per thread, of at least 32 rows each; on one thread too,
  // since a band's rows stay in the cache while all its items are drawn.
  const int count = banded ? std::clamp(a.h / 32, 1, 4 * std::max(2, bands_->threads())) : 1;
  auto band = [&](int k) {
    raster::Target t = whole;
    const int y0 = a.y + a.h * k / count, y1 = a.y + a.h * (k + 1) / count;
    t.clip = SDL_Rect{a.x, y0, a.w, y1 - y0};
    if (clear) raster::Fill(t, clear_);
    for (const Item& it : items_) DrawDirect(it, t);
  };
  if (banded)
    bands_->Run(count, band);
  else
    band(0);
  return true;
}

}  // namespace pp::sdl
