// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Triangles drawn straight into a surface: flat ones with colours blended
// between their corners, and textured ones (an affine map of a picture's
// part, tinted by their corners' colours), sampled at pixel centres.
#include <algorithm>
#include <cmath>

#include "platform/sdl/soft_raster.hpp"
#include "platform/sdl/soft_raster_pixels.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pp::sdl::raster {

namespace {

// Whole pixels below and above v, without a call into the maths library
// per row (v is kept within an int's range by the caller).
int FloorOf(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i ? 1 : 0);
}
int CeilOf(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i ? 1 : 0);
}

// Up to six values per corner: red, green, blue, alpha, u, v.
constexpr int kValues = 6;
struct Corner {
  float x, y;
  float value[kValues];
};

// The rows of a triangle and, per row, the pixels whose centres lie inside
// (on an edge counts); and any value of its corners interpolated as
// barycentric weights give it, as a plane a * x + b * y + c.
class Rows {
 public:
  Rows(const Corner& p0, const Corner& p1, const Corner& p2, const SDL_Rect& clip, int values) {
    const Corner* v[3] = {&p0, &p1, &p2};
    double area = static_cast<double>(p1.x - p0.x) * (p2.y - p0.y) -
                  static_cast<double>(p1.y - p0.y) * (p2.x - p0.x);
    if (std::abs(area) < 1e-6) return;
    if (area < 0) std::swap(v[1], v[2]), area = -area;
    double wa[3], wb[3], wc[3];
    for (int i = 0; i < 3; ++i) {
      const Corner& from = *v[(i + 1) % 3];
      const Corner& to = *v[(i + 2) % 3];
      const double ex = to.x - from.x, ey = to.y - from.y;
      // Inside an edge going up, a pixel centre lies right of where it
      // crosses the row; going down, left of it; a level edge leaves whole
      // rows in or out.
      edge_[i] = Edge{from.x, from.y, ey != 0 ? ex / ey : 0, ex, ey < 0 ? 1 : ey > 0 ? -1 : 0};
      // Corner i's weight: (-ey * x + ex * y + ey * from.x - ex * from.y) / area.
      wa[i] = -ey / area, wb[i] = ex / area, wc[i] = (ey * from.x - ex * from.y) / area;
    }
    for (int k = 0; k < values; ++k) {
      a_[k] = b_[k] = c_[k] = 0;
      for (int i = 0; i < 3; ++i) {
        a_[k] += wa[i] * v[i]->value[k];
        b_[k] += wb[i] * v[i]->value[k];
        c_[k] += wc[i] * v[i]->value[k];
      }
    }
    values_ = values;
    const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    top_ = std::max(clip.y, static_cast<int>(std::floor(minY)));
    end_ = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    left_ = clip.x, right_ = clip.x + clip.w - 1;
    // Values along a row are counted from the triangle's own left end, not
    // the clip's, so a part drawn in a clip matches the whole.
    origin_ = static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x})));
  }
  int top() const { return top_; }
  int end() const { return end_; }
  int origin() const { return origin_; }
  // The pixels of row y inside, x0 .. x1; false when none.
  bool Span(int y, int& x0, int& x1) const {
    const double py = y + 0.5;
    int lo = left_, hi = right_;
    for (const Edge& g : edge_) {
      if (g.side == 0) {
        if (g.dx * (py - g.y) < 0) return false;
        continue;
      }
      const double cross = std::clamp(g.x + g.dxdy * (py - g.y) - 0.5, -1e9, 1e9);
      if (g.side > 0)
        lo = std::max(lo, CeilOf(cross));
      else
        hi = std::min(hi, FloorOf(cross));
    }
    if (lo > hi) return false;
    x0 = lo, x1 = hi;
    return true;
  }
  // Value k's plane: a * x + b * y + c at the centre of pixel (x, y).
  double a(int k) const { return a_[k]; }
  double b(int k) const { return b_[k]; }
  double c(int k) const { return c_[k]; }
  // Each value at the centre of pixel (origin, y), and its change per
  // pixel along the row.
  void Row(int y, float* at, float* step) const {
    const double cx = origin_ + 0.5, cy = y + 0.5;
    for (int k = 0; k < values_; ++k) {
      at[k] = static_cast<float>(a_[k] * cx + b_[k] * cy + c_[k]);
      step[k] = static_cast<float>(a_[k]);
    }
  }

 private:
  struct Edge {
    double x, y, dxdy, dx;
    int side;  // +1: a left bound, -1: a right bound, 0: level
  } edge_[3]{};
  double a_[kValues]{}, b_[kValues]{}, c_[kValues]{};
  int values_ = 0;
  int top_ = 0, end_ = 0, left_ = 0, right_ = -1, origin_ = 0;
};

std::uint32_t Channel(float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 255.0f)); }

// A hair up, so a plain colour stays exactly itself when truncated.
constexpr float kHair = 0.002f;

// Opaque and flat: the boxes' sides, many of them, so four pixels at a time
// where SSE2 is there. Pixel x's colour is at + step * (x - origin) either
// way, so the two loops agree.
class OpaqueRows {
 public:
  OpaqueRows(const float* step, int origin) : origin_(origin) {
    for (int k = 0; k < 3; ++k) step_[k] = step[k];
#if defined(__SSE2__)
    for (int k = 0; k < 3; ++k) s_[k] = _mm_set1_ps(step[k]);
#endif
  }
  // Pixels x0 .. x1 of `row`, whose pixels up to `room` may be read and
  // written back (the row's own: no other thread draws in it); the colour
  // at the row's origin is r, g, b.
  void Put(std::uint32_t* row, int x0, int x1, [[maybe_unused]] int room, float r, float g,
           float b) const {
    const float at[3] = {r, g, b};
    int x = x0;
#if defined(__SSE2__)
    const __m128 a[3] = {_mm_set1_ps(at[0]), _mm_set1_ps(at[1]), _mm_set1_ps(at[2])};
    // Pixel offsets from the origin, four lanes, counted up exactly.
    __m128 off = _mm_add_ps(_mm_set1_ps(static_cast<float>(x - origin_)), _mm_set_ps(3, 2, 1, 0));
    auto four = [&] {
      auto channel = [&](int k) {
        const __m128 c = _mm_add_ps(a[k], _mm_mul_ps(s_[k], off));
        return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(255)));
      };
      return _mm_or_si128(
          _mm_or_si128(_mm_slli_epi32(channel(0), 16), _mm_slli_epi32(channel(1), 8)),
          _mm_or_si128(channel(2), _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    };
    for (; x + 3 <= x1; x += 4, off = _mm_add_ps(off, _mm_set1_ps(4)))
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four());
    // The last few (a thin side's whole row) in one go too, the pixels
    // past them put back as they were.
    if (x <= x1 && x + 4 <= room) {
      __m128i* at4 = reinterpret_cast<__m128i*>(row + x);
      const __m128i mine = _mm_cmpgt_epi32(_mm_set1_epi32(x1 - x + 1), _mm_set_epi32(3, 2, 1, 0));
      _mm_storeu_si128(at4, _mm_or_si128(_mm_and_si128(mine, four()),
                                         _mm_andnot_si128(mine, _mm_loadu_si128(at4))));
      return;
    }
#endif
    for (; x <= x1; ++x) {
      const float off = static_cast<float>(x - origin_);
      row[x] = 0xFF000000u | (Channel(at[0] + step_[0] * off) << 16) |
               (Channel(at[1] + step_[1] * off) << 8) | Channel(at[2] + step_[2] * off);
    }
  }

 private:
  int origin_;
  float step_[3];
#if defined(__SSE2__)
  __m128 s_[3];
#endif
};

void FillOpaque(const Target& t, const Rows& rows) {
  const float step[3] = {static_cast<float>(rows.a(0)), static_cast<float>(rows.a(1)),
                         static_cast<float>(rows.a(2))};
  const OpaqueRows put(step, rows.origin());
  // Row y's colour at the origin: at + down * (y + 0.5).
  const double cx = rows.origin() + 0.5;
  const double at[3] = {rows.a(0) * cx + rows.c(0), rows.a(1) * cx + rows.c(1),
                        rows.a(2) * cx + rows.c(2)};
  const double down[3] = {rows.b(0), rows.b(1), rows.b(2)};
  for (int y = rows.top(); y < rows.end(); ++y) {
    int x0, x1;
    if (!rows.Span(y, x0, x1)) continue;
    const double cy = y + 0.5;
    put.Put(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch, x0, x1, t.pitch,
            static_cast<float>(at[0] + down[0] * cy) + kHair,
            static_cast<float>(at[1] + down[1] * cy) + kHair,
            static_cast<float>(at[2] + down[2] * cy) + kHair);
  }
}

// Anything else: blended, added, or textured (the picture sampled at the
// nearest pixel and tinted by the corners' colours).
void FillAny(const Target& t, const Rows& rows, SDL_BlendMode blend, const Source* tex) {
  const int n = tex ? 6 : 4;
  float at[kValues], step[kValues], c[kValues];
  for (int y = rows.top(); y < rows.end(); ++y) {
    int x0, x1;
    if (!rows.Span(y, x0, x1)) continue;
    rows.Row(y, at, step);
    for (int k = 0; k < 4; ++k) at[k] += kHair;
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    for (int x = x0; x <= x1; ++x) {
      const float off = static_cast<float>(x - rows.origin());
      for (int k = 0; k < n; ++k) c[k] = at[k] + step[k] * off;
      std::uint32_t p = 0xFF000000u | (Channel(c[0]) << 16) | (Channel(c[1]) << 8) | Channel(c[2]);
      std::uint32_t a = Channel(c[3]);
      if (tex) {
        const int sx = std::clamp(FloorOf(std::clamp(c[4], -1.0f, 1e6f)), 0, tex->width - 1);
        const int sy = std::clamp(FloorOf(std::clamp(c[5], -1.0f, 1e6f)), 0, tex->height - 1);
        const std::uint32_t s = tex->pixels[static_cast<std::ptrdiff_t>(sy) * tex->pitch + sx];
        p = Modulate(s,
                     SDL_Color{static_cast<Uint8>(Channel(c[0])), static_cast<Uint8>(Channel(c[1])),
                               static_cast<Uint8>(Channel(c[2])), static_cast<Uint8>(a)});
        a = p >> 24;
      }
      if (blend == SDL_BLENDMODE_NONE)
        row[x] = p | 0xFF000000u;
      else if (a != 0)
        row[x] = blend == SDL_BLENDMODE_ADD ? Add(p, a, row[x]) : Over(p, a, row[x]);
    }
  }
}

}  // namespace

bool DrawTriangles(const Target& target, const SDL_Vertex* vertices, int count, SDL_BlendMode blend,
                   const Source* texture) {
  if (!Drawable(blend, SDL_Color{255, 255, 255, 255}) || (texture && !texture->pixels))
    return false;
  if (target.clip.w <= 0 || target.clip.h <= 0) return true;
  // SDL places the corners on whole pixels; so do these, or the sides would
  // reach a pixel past the faces drawn beside them.
  auto corner = [texture](const SDL_Vertex& v) {
    Corner c{std::floor(v.position.x),
             std::floor(v.position.y),
             {static_cast<float>(v.color.r), static_cast<float>(v.color.g),
              static_cast<float>(v.color.b), static_cast<float>(v.color.a), 0, 0}};
    if (texture) {
      c.value[4] = v.tex_coord.x * static_cast<float>(texture->width);
      c.value[5] = v.tex_coord.y * static_cast<float>(texture->height);
    }
    return c;
  };
  for (int i = 0; i + 2 < count; i += 3) {
    const Corner a = corner(vertices[i]), b = corner(vertices[i + 1]), c = corner(vertices[i + 2]);
    const bool opaque = !texture && blend == SDL_BLENDMODE_NONE;
    const Rows rows(a, b, c, target.clip, opaque ? 3 : texture ? 6 : 4);
    if (opaque)
      FillOpaque(target, rows);
    else
      FillAny(target, rows, blend, texture);
  }
  return true;
}

}  // namespace pp::sdl::raster
