// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/soft_raster.hpp"

#include "platform/sdl/soft_raster_pixels.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pp::sdl::raster {

bool Target::Of(SDL_Surface* surface, const SDL_Rect* clip, Target& out) {
  if (!surface || !surface->pixels || !surface->format || SDL_MUSTLOCK(surface)) return false;
  const Uint32 f = surface->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return false;
  out.pixels = static_cast<std::uint32_t*>(surface->pixels);
  out.pitch = surface->pitch / 4;
  out.width = surface->w, out.height = surface->h;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!clip) {
    out.clip = whole;
  } else if (!SDL_IntersectRect(clip, &whole, &out.clip)) {
    out.clip = SDL_Rect{0, 0, 0, 0};
  }
  return true;
}

void Fill(const Target& t, SDL_Color color) {
  const std::uint32_t px = 0xFF000000u | (static_cast<std::uint32_t>(color.r) << 16) |
                           (static_cast<std::uint32_t>(color.g) << 8) | color.b;
  for (int y = t.clip.y; y < t.clip.y + t.clip.h; ++y) {
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + t.clip.x;
    std::fill(row, row + t.clip.w, px);
  }
}

namespace {

void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n, SDL_Color mod, bool modulate) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128);
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i keepRgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i m = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
  auto div255 = [&](__m128i x) {
    x = _mm_add_epi16(x, c128);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  // Two pixels in 16-bit lanes: s, modulated, over d.
  auto over = [&](__m128i s16, __m128i d16) {
    s16 = div255(_mm_mullo_epi16(s16, m));
    __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // The alpha lane becomes a + da * (1 - a).
    s16 = _mm_or_si128(_mm_and_si128(s16, keepRgb), alphaLane);
    const __m128i sum =
        _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)));
    return div255(sum);
  };
  if (!modulate) {
    // The picture's own alpha: spread to its pixels' lanes once for four
    // pixels, and the source's alpha channel set to 255 before it is
    // unpacked, so the result's alpha is a + da * (1 - a).
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i alphas = _mm_srli_epi32(sp, 24);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;  // all clear
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_set1_epi32(255))) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
        continue;
      }
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i a2 = _mm_or_si128(alphas, _mm_slli_epi32(alphas, 16));
      const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
      const __m128i s1 = _mm_or_si128(sp, opaque);
      auto mix = [&](__m128i s16, __m128i d16, __m128i a) {
        return div255(
            _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a))));
      };
      const __m128i lo = mix(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(dp, zero), aLo);
      const __m128i hi = mix(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(dp, zero), aHi);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
  } else {
    for (; i + 4 <= n; i += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i alphas = _mm_srli_epi32(sp, 24);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;  // all clear
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i lo = over(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
      const __m128i hi = over(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t p = modulate ? Modulate(s[i], mod) : s[i];
    const std::uint32_t a = p >> 24;
    if (a != 0) d[i] = Over(p, a, d[i]);
  }
}

void AddRow(std::uint32_t* d, const std::uint32_t* s, int n, SDL_Color mod) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t p = Modulate(s[i], mod);
    if (p >> 24) d[i] = Add(p, p >> 24, d[i]);
  }
}

}  // namespace

void PutRow(std::uint32_t* d, const std::uint32_t* s, int n, SDL_BlendMode blend, SDL_Color mod) {
  if (blend == SDL_BLENDMODE_NONE)
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
  else if (blend == SDL_BLENDMODE_ADD)
    AddRow(d, s, n, mod);
  else
    BlendRow(d, s, n, mod, !White(mod));
}

bool Drawable(SDL_BlendMode blend, SDL_Color mod) {
  return blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD ||
         (blend == SDL_BLENDMODE_NONE && White(mod));
}

bool Copy(const Target& t, const Source& s, SDL_Rect src, int x, int y, SDL_BlendMode blend,
          SDL_Color mod) {
  if (!Drawable(blend, mod) || !s.pixels) return false;
  // The part of the picture that is there, then of the target's clip.
  const SDL_Rect whole{0, 0, s.width, s.height};
  SDL_Rect part;
  if (!SDL_IntersectRect(&src, &whole, &part)) return true;
  x += part.x - src.x, y += part.y - src.y;
  const SDL_Rect at{x, y, part.w, part.h};
  SDL_Rect seen;
  if (!SDL_IntersectRect(&at, &t.clip, &seen)) return true;
  const int sx = part.x + seen.x - x, sy = part.y + seen.y - y;
  // Blended or added, a clear pixel changes nothing.
  const std::uint16_t* rows = blend == SDL_BLENDMODE_NONE ? nullptr : s.rows;
  for (int row = 0; row < seen.h; ++row) {
    int from = 0, to = seen.w;
    if (rows) {
      const std::uint16_t* r = rows + static_cast<std::ptrdiff_t>(sy + row) * 2;
      from = std::max(0, r[0] - sx), to = std::min(seen.w, r[1] - sx);
      if (to <= from) continue;
    }
    std::uint32_t* d =
        t.pixels + static_cast<std::ptrdiff_t>(seen.y + row) * t.pitch + seen.x + from;
    const std::uint32_t* p = s.pixels + static_cast<std::ptrdiff_t>(sy + row) * s.pitch + sx + from;
    PutRow(d, p, to - from, blend, mod);
  }
  return true;
}

namespace {

// ---- CopyScaled's phases ---------------------------------------------------------------
//
// Sampling rule: nearest pixel, at each target pixel's centre. Target pixel i
// of the copy (counted from the copy's own left or top edge, never the clip's)
// takes source pixel src.x + ((inc / 2 + inc * i) >> 16), inc being the source
// size over the target size in 16.16, truncated. As SDL samples, so a part of
// the copy drawn in a clip matches the same part of the whole.

// The source column each seen target column takes.
void SampleColumns(std::vector<int>& columns, const SDL_Rect& src, const SDL_Rect& at,
                   const SDL_Rect& seen, std::int64_t incX) {
  columns.resize(static_cast<size_t>(seen.w));
  for (int x = 0; x < seen.w; ++x)
    columns[static_cast<size_t>(x)] =
        src.x + static_cast<int>((incX / 2 + incX * (seen.x - at.x + x)) >> 16);
}

// The columns as runs of neighbouring source pixels: pairs of first column
// and length.
void FindRuns(std::vector<int>& runs, const std::vector<int>& columns, int width) {
  runs.clear();
  for (int x = 0; x < width;) {
    const int first = x;
    for (++x;
         x < width && columns[static_cast<size_t>(x)] == columns[static_cast<size_t>(x - 1)] + 1;
         ++x) {
    }
    runs.push_back(first);
    runs.push_back(x - first);
  }
}

// Gathers one target row's samples from a source row, the cheapest way the
// columns allow; every way takes the same pixels.
struct RowGather {
  const std::vector<int>& columns;
  const std::vector<int>& runs;
  int width = 0;
  // Near its own width (a turning face's strips), a row is mostly runs of
  // neighbouring source pixels: copied as runs rather than one by one.
  bool inRuns = false;
  // From one source column (a row's colour stretched across): that pixel
  // repeated.
  bool single = false;
#if defined(__SSE2__)
  // Four times as wide (a backdrop painted at a quarter size): each source
  // pixel spread to four, four pixels at a time, from the first target pixel
  // that starts a source pixel's four.
  bool fourfold = false;
  int lead = 0;
#endif

  void operator()(std::uint32_t* to, const std::uint32_t* p) const {
    if (single) {
      std::fill_n(to, width, p[columns[0]]);
      return;
    }
#if defined(__SSE2__)
    if (fourfold) {
      int x = 0;
      for (; x < lead && x < width; ++x) to[x] = p[columns[static_cast<size_t>(x)]];
      for (; x + 16 <= width; x += 16) {
        const __m128i four =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + columns[static_cast<size_t>(x)]));
        __m128i* out = reinterpret_cast<__m128i*>(to + x);
        _mm_storeu_si128(out, _mm_shuffle_epi32(four, _MM_SHUFFLE(0, 0, 0, 0)));
        _mm_storeu_si128(out + 1, _mm_shuffle_epi32(four, _MM_SHUFFLE(1, 1, 1, 1)));
        _mm_storeu_si128(out + 2, _mm_shuffle_epi32(four, _MM_SHUFFLE(2, 2, 2, 2)));
        _mm_storeu_si128(out + 3, _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 3)));
      }
      for (; x < width; ++x) to[x] = p[columns[static_cast<size_t>(x)]];
      return;
    }
#endif
    if (inRuns) {
      for (size_t r = 0; r < runs.size(); r += 2)
        std::memcpy(to + runs[r], p + columns[static_cast<size_t>(runs[r])],
                    static_cast<size_t>(runs[r + 1]) * 4);
    } else {
      for (int x = 0; x < width; ++x) to[x] = p[columns[static_cast<size_t>(x)]];
    }
  }
};

}  // namespace

bool CopyScaled(const Target& t, const Source& s, SDL_Rect src, const SDL_FRect& dst,
                SDL_BlendMode blend, SDL_Color mod) {
  if (!Drawable(blend, mod) || !s.pixels) return false;
  // Place: the part must lie inside the picture; the copy is truncated to
  // whole pixels, then clipped.
  const SDL_Rect whole{0, 0, s.width, s.height};
  if (!SDL_RectEquals(&src, &whole)) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&src, &whole, &inside) || !SDL_RectEquals(&inside, &src)) return false;
  }
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
  SDL_Rect seen;
  if (at.w <= 0 || at.h <= 0 || !SDL_IntersectRect(&at, &t.clip, &seen)) return true;
  // Columns: 16.16 steps through the source, starting half a step in.
  const std::int64_t incX = (static_cast<std::int64_t>(src.w) << 16) / at.w;
  const std::int64_t incY = (static_cast<std::int64_t>(src.h) << 16) / at.h;
  thread_local std::vector<int> columns;
  SampleColumns(columns, src, at, seen, incX);
  thread_local std::vector<std::uint32_t> line;
  line.resize(static_cast<size_t>(seen.w));
  thread_local std::vector<int> runs;
  FindRuns(runs, columns, seen.w);
  RowGather gather{columns, runs, seen.w};
  gather.inRuns = runs.size() * 4 <= static_cast<size_t>(seen.w);  // runs of 8 on average
  gather.single = src.w == 1;
#if defined(__SSE2__)
  gather.fourfold = incX == 0x4000;
  gather.lead = gather.fourfold ? (4 - (seen.x - at.x) % 4) % 4 : 0;
#endif
  // Rows: each samples its source row as the columns do, then is copied or
  // blended into the target.
  int lastSy = -1;
  for (int row = 0; row < seen.h; ++row) {
    const int sy = src.y + static_cast<int>((incY / 2 + incY * (seen.y - at.y + row)) >> 16);
    const std::uint32_t* p = s.pixels + static_cast<std::ptrdiff_t>(sy) * s.pitch;
    std::uint32_t* d = t.pixels + static_cast<std::ptrdiff_t>(seen.y + row) * t.pitch + seen.x;
    // Enlarged, a source row gives several rows alike (a backdrop painted
    // small): the row above is copied, or the samples kept are used again.
    const bool again = sy == lastSy;
    lastSy = sy;
    if (blend == SDL_BLENDMODE_NONE) {
      if (again)
        std::memcpy(d, d - t.pitch, static_cast<size_t>(seen.w) * 4);
      else
        gather(d, p);
      continue;
    }
    if (!again) gather(line.data(), p);
    PutRow(d, line.data(), seen.w, blend, mod);
  }
  return true;
}

namespace {

// ---- CopyTurned's phases ---------------------------------------------------------------
//
// Sampling rule: nearest pixel. The centre of each target pixel is turned back
// by the angle about the copy's centre and scaled into the picture; the pixel
// it falls in is taken. Along a row the source position moves by a fixed 16.16
// step from the turned picture's own left edge, not the clip's, so a part
// redrawn under a clip matches the whole drawn at once.

// Where a turned copy lands and how its rows walk the source.
struct Turn {
  float cs = 0, sn = 0;                // cosine and sine of the angle
  float cx = 0, cy = 0;                // the copy's centre
  float w = 0, h = 0;                  // the copy's size
  int left = 0, span = 0;              // the turned picture's left edge and width in whole pixels
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // what of it the clip lets through
  float kx = 0, ky = 0;                // source pixels per target pixel along the picture's axes
  float du = 0, dv = 0;                // the source step of one pixel along a row
  std::int32_t du16 = 0, dv16 = 0;
  // The step along a row at which rows are asked for ahead: one that meets
  // every source row and every cache line.
  int askStep = 1;
  int width = 0, height = 0;  // the source's size
  // How far from the centre its painted pixels reach, in target pixels (0:
  // to its corners): pixels beyond it are clear and not walked.
  float reach = 0;
};

Turn PlaceTurned(const Target& t, const Source& s, const SDL_FRect& dst, double degrees) {
  Turn k;
  const double rad = degrees * 3.14159265358979323846 / 180.0;
  k.cs = static_cast<float>(std::cos(rad)), k.sn = static_cast<float>(std::sin(rad));
  k.cx = dst.x + dst.w / 2, k.cy = dst.y + dst.h / 2;
  k.w = dst.w, k.h = dst.h;
  const float ex = std::abs(k.cs) * dst.w / 2 + std::abs(k.sn) * dst.h / 2;
  const float ey = std::abs(k.sn) * dst.w / 2 + std::abs(k.cs) * dst.h / 2;
  k.left = static_cast<int>(std::floor(k.cx - ex));
  k.span = static_cast<int>(std::ceil(k.cx + ex)) - k.left;
  k.x0 = std::max(t.clip.x, k.left);
  k.x1 = std::min(t.clip.x + t.clip.w, k.left + k.span);
  k.y0 = std::max(t.clip.y, static_cast<int>(std::floor(k.cy - ey)));
  k.y1 = std::min(t.clip.y + t.clip.h, static_cast<int>(std::ceil(k.cy + ey)));
  k.kx = static_cast<float>(s.width) / dst.w, k.ky = static_cast<float>(s.height) / dst.h;
  k.du = k.cs * k.kx, k.dv = -k.sn * k.ky;
  k.du16 = static_cast<std::int32_t>(std::lround(k.du * 65536.0f));
  k.dv16 = static_cast<std::int32_t>(std::lround(k.dv * 65536.0f));
  k.askStep = static_cast<int>(std::clamp(
      std::min(1 / std::max(std::abs(k.dv), 1e-3f), 16 / std::max(std::abs(k.du), 1e-3f)), 1.0f,
      16.0f));
  k.width = s.width, k.height = s.height;
  return k;
}

// Where row y meets the picture: its pixels from .. to (counted from the
// picture's left edge) and the source position of the first, in 16.16.
struct Run {
  int from, to;
  std::int64_t u16, v16;
};

bool RunOf(const Turn& k, int y, Run& run) {
  const float dy = static_cast<float>(y) + 0.5f - k.cy;
  const float dx = static_cast<float>(k.left) + 0.5f - k.cx;
  // The picture's own axes: turned back by the angle.
  const float u = (k.cs * dx + k.sn * dy + k.w / 2) * k.kx,
              v = (-k.sn * dx + k.cs * dy + k.h / 2) * k.ky;
  // Only the pixels whose centres fall on the picture (a pixel more either
  // side; each is checked again as it is painted).
  float lo = 0, hi = static_cast<float>(k.span);
  auto within = [&lo, &hi](float f0, float df, float length) {
    if (df == 0) {
      if (f0 < 0 || f0 >= length) hi = -1;
      return;
    }
    const float a = -f0 / df, b = (length - f0) / df;
    lo = std::max(lo, std::min(a, b) - 1), hi = std::min(hi, std::max(a, b) + 1);
  };
  within(u, k.du, static_cast<float>(k.width));
  within(v, k.dv, static_cast<float>(k.height));
  if (hi <= lo) return false;
  const int first = static_cast<int>(lo), last = std::min(k.span, static_cast<int>(hi) + 1);
  int from = first, to = last;
  if (k.reach > 0) {
    // Only the chord of the circle its painted pixels reach; the source is
    // still stepped from `first`, so each pixel samples as without it.
    const float chord = k.reach * k.reach - dy * dy;
    if (chord < 0) return false;
    const float half = std::sqrt(chord), mid = k.cx - static_cast<float>(k.left) - 0.5f;
    from = std::max(from, static_cast<int>(std::floor(mid - half)));
    to = std::min(to, static_cast<int>(std::ceil(mid + half)) + 1);
  }
  run.from = std::max(from, k.x0 - k.left), run.to = std::min(to, k.x1 - k.left);
  if (run.to <= run.from) return false;
  run.u16 = std::llround(static_cast<double>(u + k.du * static_cast<float>(first)) * 65536) +
            static_cast<std::int64_t>(k.du16) * (run.from - first);
  run.v16 = std::llround(static_cast<double>(v + k.dv * static_cast<float>(first)) * 65536) +
            static_cast<std::int64_t>(k.dv16) * (run.from - first);
  return true;
}

// The source is read along a slant, which the processor does not see coming:
// a big picture (the fan) then waits on memory at nearly every pixel. The
// source pixels of row y are asked for ahead of it.
void AskForRow(const Turn& k, const Source& s, int y) {
  const int step = k.askStep;
  Run r;
  if (y >= k.y1 || !RunOf(k, y, r)) return;
  for (int x = r.from; x < r.to; x += step, r.u16 += k.du16 * step, r.v16 += k.dv16 * step) {
    const std::int64_t sx = r.u16 >> 16, sy = r.v16 >> 16;
    if (sx >= 0 && sy >= 0 && sx < s.width && sy < s.height)
      __builtin_prefetch(s.pixels + sy * s.pitch + sx);
  }
}

#if defined(__SSE2__)
// Four gathered pixels of a turned copy put on the target as PaintRun puts
// them one by one, bit for bit: tinted, faded, then added or blended over (a
// clear pixel leaves its target as it was either way). Two pixels per
// register, a channel in each 16-bit lane.
class TurnedFour {
 public:
  TurnedFour(SDL_Color mod, SDL_BlendMode blend)
      : mod_(_mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b)),
        add_(blend == SDL_BLENDMODE_ADD) {}
  void Put(std::uint32_t* d, const std::uint32_t p[4]) const {
    const __m128i src = _mm_set_epi32(static_cast<int>(p[3]), static_cast<int>(p[2]),
                                      static_cast<int>(p[1]), static_cast<int>(p[0]));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Two(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    const __m128i hi = Two(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
  }

 private:
  // Div255 of each lane (every lane at most 255 * 255).
  static __m128i Div(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  }
  // Two pixels (lanes b g r a, b g r a) of the picture over two of the target.
  __m128i Two(__m128i s, __m128i d) const {
    s = Div(_mm_mullo_epi16(s, mod_));  // tinted and faded; 255 leaves a channel as it is
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    if (add_) {
      const __m128i sum =
          _mm_min_epi16(_mm_add_epi16(d, Div(_mm_mullo_epi16(s, a))), _mm_set1_epi16(255));
      return _mm_or_si128(_mm_andnot_si128(alpha, sum), _mm_and_si128(alpha, d));
    }
    // Over: the picture's alpha lane counts as 255, for the target's alpha.
    s = _mm_or_si128(_mm_andnot_si128(alpha, s), _mm_and_si128(alpha, _mm_set1_epi16(255)));
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
  }
  __m128i mod_;
  bool add_;
};
#endif

// One row's run painted: each pixel's sample, tinted and faded by the
// modulation, blended or added over the target.
void PaintRun(const Turn& k, const Target& t, const Source& s, int y, const Run& run,
              SDL_BlendMode blend, SDL_Color mod) {
  const std::uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
  const bool tinted = mr != 255 || mg != 255 || mb != 255;
  std::int64_t u16 = run.u16, v16 = run.v16;
  // x counts from the picture's left edge; left + from lies in the clip.
  std::uint32_t* d = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + k.left + run.from;
  int x = run.from;
#if defined(__SSE2__)
  // Four at a time: each pixel gathered on its own (a clear one where the
  // sample falls off the picture), then put on the target together.
  const TurnedFour four(mod, blend);
  for (; x + 4 <= run.to; x += 4, d += 4) {
    std::uint32_t p[4];
    for (int i = 0; i < 4; ++i, u16 += k.du16, v16 += k.dv16) {
      const std::int64_t sx = u16 >> 16, sy = v16 >> 16;
      p[i] =
          u16 < 0 || v16 < 0 || sx >= s.width || sy >= s.height ? 0u : s.pixels[sy * s.pitch + sx];
    }
    if ((p[0] | p[1] | p[2] | p[3]) >> 24 == 0) continue;  // all clear
    four.Put(d, p);
  }
#endif
  for (; x < run.to; ++x, ++d, u16 += k.du16, v16 += k.dv16) {
    if (u16 < 0 || v16 < 0) continue;
    const std::int64_t sx = u16 >> 16, sy = v16 >> 16;
    if (sx >= s.width || sy >= s.height) continue;
    const std::uint32_t p = s.pixels[sy * s.pitch + sx];
    std::uint32_t a = p >> 24;
    if (ma != 255) a = Div255(a * ma);
    if (a == 0) continue;
    if (a == 255 && !tinted && blend == SDL_BLENDMODE_BLEND) {
      *d = p;
      continue;
    }
    std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (tinted) r = Div255(r * mr), g = Div255(g * mg), b = Div255(b * mb);
    const std::uint32_t q = (r << 16) | (g << 8) | b;
    *d = blend == SDL_BLENDMODE_ADD ? Add(q, a, *d) : Over(q, a, *d);
  }
}

}  // namespace

void CopyTurned(const Target& t, const Source& s, const SDL_FRect& dst, double degrees,
                SDL_BlendMode blend, SDL_Color mod, float reach) {
  if (blend == SDL_BLENDMODE_NONE) blend = SDL_BLENDMODE_BLEND;  // its corners are clear
  if (!s.pixels || s.width <= 0 || s.height <= 0 || dst.w <= 0 || dst.h <= 0 || mod.a == 0) return;
  Turn k = PlaceTurned(t, s, dst, degrees);
  k.reach = reach;
  constexpr int kAhead = 2;  // rows asked for ahead of the one painted
  const bool big = static_cast<long>(s.pitch) * s.height * 4 > 128 * 1024;
  for (int y = k.y0; y < k.y1; ++y) {
    if (big) AskForRow(k, s, y + kAhead);
    Run run;
    if (RunOf(k, y, run)) PaintRun(k, t, s, y, run, blend, mod);
  }
}

}  // namespace pp::sdl::raster
