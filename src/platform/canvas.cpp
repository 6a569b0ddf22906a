// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/canvas.hpp"

namespace pp {

namespace {

// Clamps each channel and rounds to the nearest step, so 0.5 becomes 128 (127.5 + 0.5, cut to a
// whole number). Out-of-range colours are therefore harmless until they are stored.
inline std::uint32_t Pack(Color c) {
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

inline Color Unpack(std::uint32_t p) {
  constexpr float k = 1.0f / 255.0f;
  return Color{static_cast<float>((p >> 16) & 255) * k, static_cast<float>((p >> 8) & 255) * k,
               static_cast<float>(p & 255) * k, static_cast<float>(p >> 24) * k};
}

}  // namespace

// t is not clamped here; the gradients clamp it themselves before calling.
Color Mix(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

// Up to 1 the factor scales towards black; above 1 it mixes towards white, which is reached at 2.
// With f = 1.5 a channel of 0.4 becomes 0.4 + 0.6 * 0.5 = 0.7. Alpha is kept.
Color Shade(Color c, float f) {
  if (f <= 1) return Color{c.r * f, c.g * f, c.b * f, c.a};
  const float t = std::min(f - 1, 1.0f);
  return Color{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

float SdCircle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// q is measured from the centre of the nearest corner arc: the first term counts outside it, the
// second inside. With half = (10, 5), r = 2 and p 12 to the right of the centre, q = (4, -3) and
// the result is 4 + 0 - 2 = 2. The radius is cut to the smaller half side, so an oversized one
// gives a pill shape.
float SdRoundRect(Vec2 p, Vec2 c, Vec2 half, float r) {
  r = std::min({r, half.x, half.y});
  const Vec2 q = glm::abs(p - c) - half + Vec2{r, r};
  return glm::length(glm::max(q, Vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // h is the place of the nearest point along the segment, 0 at a and 1 at b. A segment of no
  // length would divide by zero, so it counts as the point a.
  const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}

float SdEllipse(Vec2 p, Vec2 c, Vec2 r) {
  // Distance scaled by the gradient: exact enough for anti-aliasing.
  const Vec2 q = (p - c) / r;
  const float k0 = glm::length(q);
  const float k1 = glm::length(q / r);
  // k1 is zero only at the centre, where the gradient gives no direction; the smaller radius is
  // the depth there. For radii (10, 5) and a point 12 to the right, k0 = 1.2 and k1 = 0.12, giving
  // 1.2 * 0.2 / 0.12 = 2.
  return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
}

// Negative sizes become zero. px_ is taken from own_, which works because own_ is declared, and so
// initialised, first.
Canvas::Canvas(int width, int height, Color fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      fullW_(width_),
      fullH_(height_),
      own_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Pack(fill)),
      px_(own_.data()) {}

// Reads through px_ rather than own_, since own_ is empty when the source paints into lent memory.
Canvas::Canvas(const Canvas& o)
    : width_(o.width_),
      height_(o.height_),
      ox_(o.ox_),
      oy_(o.oy_),
      fullW_(o.fullW_),
      fullH_(o.fullH_),
      own_(o.px_, o.px_ + o.count()),
      px_(own_.data()) {}

Canvas& Canvas::operator=(const Canvas& o) {
  // The copy is complete before the old pixels are released. A canvas that painted into lent
  // memory stops doing so here: it takes over the copy's buffer and leaves that memory unchanged.
  if (this != &o) *this = Canvas(o);
  return *this;
}

Canvas::Canvas(Canvas&& o) noexcept { *this = std::move(o); }

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  if (this == &o) return *this;
  width_ = o.width_, height_ = o.height_, ox_ = o.ox_, oy_ = o.oy_;
  fullW_ = o.fullW_, fullH_ = o.fullH_;
  own_ = std::move(o.own_);
  px_ = o.px_;  // (a moved vector keeps its buffer)
  // The source is left as an empty canvas, so painting on it later cannot reach pixels that now
  // belong to this one.
  o.width_ = o.height_ = o.ox_ = o.oy_ = o.fullW_ = o.fullH_ = 0;
  o.own_.clear();
  o.px_ = nullptr;
  return *this;
}

// Cuts the box to the picture first: x = -10 and w = 30 in a picture 100 wide keep x0 = 0 and bw =
// 20. A box wholly outside ends up with no pixels.
Canvas Canvas::Part(int width, int height, int x, int y, int w, int h, std::uint32_t* into) {
  const int x0 = std::clamp(x, 0, std::max(0, width)), y0 = std::clamp(y, 0, std::max(0, height));
  const int bw = std::clamp(x + std::max(0, w), x0, std::max(0, width)) - x0;
  const int bh = std::clamp(y + std::max(0, h), y0, std::max(0, height)) - y0;
  Canvas c;
  if (into && bw > 0 && bh > 0) {
    c.width_ = bw, c.height_ = bh;
    // The lent memory is used as it stands, without clearing, and must have room for bw * bh
    // pixels.
    c.px_ = into;
  } else {
    c = Canvas(bw, bh);
  }
  // Set last, because assigning a fresh Canvas above resets the offset and the full size.
  c.ox_ = x0, c.oy_ = y0;
  c.fullW_ = std::max(0, width), c.fullH_ = std::max(0, height);
  return c;
}

// No pixel moves; only the coordinates change, so (0, 0) now means the corner of the box.
void Canvas::Detach() { ox_ = oy_ = 0, fullW_ = width_, fullH_ = height_; }

Color Canvas::At(int x, int y) const {
  x -= ox_, y -= oy_;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
  return Unpack(px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

// Source-over blending with straight alpha. Half-covered opaque red on opaque blue gives oa = 1
// with red and blue at 0.5 each; on a transparent pixel k is 0, so the colour stays pure red and
// only the alpha is halved. Dividing by oa is what keeps soft edges from darkening.
void Canvas::Blend(int x, int y, Color c, float coverage) {
  x -= ox_, y -= oy_;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = c.a * coverage;
  if (sa <= 0) return;
  std::uint32_t& px =
      px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  if (sa >= 1) {
    px = Pack(WithAlpha(c, 1));
    return;
  }
  const Color d = Unpack(px);
  const float oa = sa + d.a * (1 - sa);
  if (oa <= 0) return;
  const float k = d.a * (1 - sa);
  px = Pack(
      Color{(c.r * sa + d.r * k) / oa, (c.g * sa + d.g * k) / oa, (c.b * sa + d.b * k) / oa, oa});
}

// Replaces the pixels, alpha included, rather than blending over them.
void Canvas::Fill(Color c) { std::fill_n(px_, count(), Pack(c)); }

// Fractional edges come out soft: with x = 10.5 the centre of pixel 10 lies right on the edge, so
// its distance is 0 and its coverage 0.5.
void Canvas::FillRect(float x, float y, float w, float h, Color c) {
  const Vec2 centre{x + w / 2, y + h / 2}, half{w / 2, h / 2};
  FillShape(
      x, y, x + w, y + h, [&](Vec2 p) { return SdRoundRect(p, centre, half, 0); }, c);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float r, Color c) {
  const Vec2 centre{x + w / 2, y + h / 2}, half{w / 2, h / 2};
  FillShape(
      x, y, x + w, y + h, [&](Vec2 p) { return SdRoundRect(p, centre, half, r); }, c);
}

void Canvas::FillRoundRectGradient(float x, float y, float w, float h, float r, Color top,
                                   Color bottom) {
  const Vec2 centre{x + w / 2, y + h / 2}, half{w / 2, h / 2};
  FillShape(
      x, y, x + w, y + h, [&](Vec2 p) { return SdRoundRect(p, centre, half, r); },
      [&](Vec2 p) { return Mix(top, bottom, std::clamp((p.y - y) / h, 0.0f, 1.0f)); });
}

void Canvas::StrokeRoundRect(float x, float y, float w, float h, float r, float t, Color c) {
  // The outline stays inside the box: its middle line is inset by t / 2 and the band reaches t / 2
  // to either side. With w = 100 and t = 4 the half width is 48 and the outer edge lands on 50.
  const Vec2 centre{x + w / 2, y + h / 2}, half{w / 2 - t / 2, h / 2 - t / 2};
  FillShape(
      x - 1, y - 1, x + w + 1, y + h + 1,
      [&](Vec2 p) { return std::abs(SdRoundRect(p, centre, half, r - t / 2)) - t / 2; }, c);
}

void Canvas::FillCircle(float cx, float cy, float r, Color c) {
  FillShape(
      cx - r, cy - r, cx + r, cy + r,
      [&](Vec2 p) {
        return SdCircle(p, {cx, cy}, r);
      },
      c);
}

void Canvas::FillCircleGradient(float cx, float cy, float r, Color inner, Color outer) {
  FillShape(
      cx - r, cy - r, cx + r, cy + r,
      [&](Vec2 p) {
        return SdCircle(p, {cx, cy}, r);
      },
      [&](Vec2 p) {
        return Mix(inner, outer, std::clamp(glm::length(p - Vec2{cx, cy}) / r, 0.0f, 1.0f));
      });
}

// Unlike the rounded rectangle's outline, this one straddles its radius: r = 20 and t = 4 paint
// from 18 to 22.
void Canvas::StrokeCircle(float cx, float cy, float r, float t, Color c) {
  const float o = r + t;
  FillShape(
      cx - o, cy - o, cx + o, cy + o,
      [&](Vec2 p) {
        return std::abs(SdCircle(p, {cx, cy}, r)) - t / 2;
      },
      c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
  FillShape(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](Vec2 p) {
        return SdEllipse(p, {cx, cy}, {rx, ry});
      },
      c);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float t, Color c) {
  // Half the thickness plus a pixel for the soft edge. Distance to a segment gives round ends, so
  // two equal end points draw a dot of diameter t.
  const float m = t / 2 + 1;
  FillShape(
      std::min(x0, x1) - m, std::min(y0, y1) - m, std::max(x0, x1) + m, std::max(y0, y1) + m,
      [&](Vec2 p) {
        return SdSegment(p, {x0, y0}, {x1, y1}) - t / 2;
      },
      c);
}

void Canvas::FillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (const Vec2& p : pts) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  auto inside = [&](float x, float y) {
    bool in = false;
    // j trails i and starts at the last point, which closes the outline without repeating the
    // first.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      // Each edge crossed to the right of the sample flips the answer, so doubly covered areas
      // become holes. The first test also rules out horizontal edges, whose b.y - a.y would be a
      // zero divisor.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  const int x0 = std::max(ox_, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(ox_ + width_, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(oy_, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(oy_ + height_, static_cast<int>(std::ceil(maxY)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Counts the samples inside, so 8 of 16 give coverage 0.5.
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          n += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                      static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4);
      if (n) Blend(x, y, c, static_cast<float>(n) / 16.0f);
    }
}

void Canvas::FillGradient(Color top, Color bottom) {
  for (int y = 0; y < height_; ++y) {
    // The position counts in the whole picture, so a part gets the same colours as the full one
    // would. In a picture 101 rows high, row 50 gives t = 0.5; a single row takes the top colour.
    const std::uint32_t p =
        Pack(Mix(top, bottom,
                 fullH_ > 1 ? static_cast<float>(y + oy_) / static_cast<float>(fullH_ - 1) : 0));
    std::fill_n(px_ + static_cast<std::ptrdiff_t>(y) * width_, width_, p);
  }
}

void Canvas::Draw(const Canvas& src, float x, float y, float w, float h, Color tint) {
  if (src.empty() || w <= 0 || h <= 0) return;
  if (w == static_cast<float>(src.width_) && h == static_cast<float>(src.height_) &&
      x == std::floor(x) && y == std::floor(y)) {
    // Unscaled copy at a whole-pixel offset.
    const int ox = static_cast<int>(x), oy = static_cast<int>(y);
    const bool plain = tint == Color{1, 1, 1, 1};
    // The loops start where the source enters the kept box: if the box begins at row 10 and the
    // source at row 4, v starts at 6.
    for (int v = std::max(0, oy_ - oy); v < src.height_ && oy + v < oy_ + height_; ++v)
      for (int u = std::max(0, ox_ - ox); u < src.width_ && ox + u < ox_ + width_; ++u) {
        const std::uint32_t p = src.px_[static_cast<size_t>(v) * src.width_ + u];
        if ((p >> 24) == 0) continue;
        if (plain && (p >> 24) == 255) {
          px_[static_cast<size_t>(oy + v - oy_) * width_ + static_cast<size_t>(ox + u - ox_)] = p;
          continue;
        }
        const Color s = Unpack(p);
        // The source's alpha goes in as coverage; Blend multiplies it by tint.a.
        Blend(ox + u, oy + v, Color{s.r * tint.r, s.g * tint.g, s.b * tint.b, tint.a}, s.a);
      }
    return;
  }
  // Source pixels per destination pixel. Halving a picture 100 wide gives sx = 2, so with x = 0
  // destination pixel 3 covers source columns 6 to 8.
  const float sx = static_cast<float>(src.width_) / w, sy = static_cast<float>(src.height_) / h;
  const int ix0 = std::max(ox_, static_cast<int>(std::floor(x)));
  const int iy0 = std::max(oy_, static_cast<int>(std::floor(y)));
  const int ix1 = std::min(ox_ + width_, static_cast<int>(std::ceil(x + w)));
  const int iy1 = std::min(oy_ + height_, static_cast<int>(std::ceil(y + h)));
  for (int py = iy0; py < iy1; ++py)
    for (int px = ix0; px < ix1; ++px) {
      // Source footprint of this destination pixel.
      const float u0 = (static_cast<float>(px) - x) * sx, u1 = u0 + sx;
      const float v0 = (static_cast<float>(py) - y) * sy, v1 = v0 + sy;
      float r = 0, g = 0, b = 0, a = 0, wsum = 0;
      // Shrinking along one axis is enough to choose averaging for both.
      if (sx > 1 || sy > 1) {
        // Area average (premultiplied) over the footprint.
        for (int v = std::max(0, static_cast<int>(v0));
             v < std::min(src.height_, static_cast<int>(std::ceil(v1))); ++v) {
          // The height of this source row that lies within the footprint, so rows cut by its
          // border count only in part.
          const float wv =
              std::min(v1, static_cast<float>(v + 1)) - std::max(v0, static_cast<float>(v));
          for (int u = std::max(0, static_cast<int>(u0));
               u < std::min(src.width_, static_cast<int>(std::ceil(u1))); ++u) {
            const float wu =
                std::min(u1, static_cast<float>(u + 1)) - std::max(u0, static_cast<float>(u));
            const float wt = wu * wv;
            if (wt <= 0) continue;
            const Color s = src.At(u, v);
            r += s.r * s.a * wt, g += s.g * s.a * wt, b += s.b * s.a * wt, a += s.a * wt;
            wsum += wt;
          }
        }
      } else {
        // Bilinear.
        const float fu = (u0 + u1) / 2 - 0.5f, fv = (v0 + v1) / 2 - 0.5f;
        // floor, not a plain cast, because fu is negative at the left border. When doubling, pixel
        // 1 has its middle at 0.75, so fu = 0.25 and it takes three quarters of source pixel 0 and
        // one quarter of pixel 1.
        const int bu = static_cast<int>(std::floor(fu)), bv = static_cast<int>(std::floor(fv));
        const float tu = fu - static_cast<float>(bu), tv = fv - static_cast<float>(bv);
        for (int k = 0; k < 4; ++k) {
          // The bits of k choose the left or right column and the upper or lower row; clamping
          // repeats the border pixels.
          const int u = std::clamp(bu + (k & 1), 0, src.width_ - 1);
          const int v = std::clamp(bv + (k >> 1), 0, src.height_ - 1);
          const float wt = ((k & 1) ? tu : 1 - tu) * ((k >> 1) ? tv : 1 - tv);
          const Color s = src.At(u, v);
          r += s.r * s.a * wt, g += s.g * s.a * wt, b += s.b * s.a * wt, a += s.a * wt;
          wsum += wt;
        }
      }
      // Skipping transparent results also protects the divisions by a, which turn the
      // premultiplied sums back into straight colour.
      if (wsum <= 0 || a <= 0) continue;
      const float alpha = a / wsum;
      Blend(px, py, Color{r / a * tint.r, g / a * tint.g, b / a * tint.b, alpha * tint.a}, 1);
    }
}

void Canvas::Stamp(const Canvas& src, float x, float y, Color c) {
  // Sub-pixel offsets are split bilinearly between the four nearest pixels.
  const int ox = static_cast<int>(std::floor(x)), oy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ox), fy = y - static_cast<float>(oy);
  // The weights add up to 1. An x offset of 0.25 with a whole y gives w00 = 0.75 and w10 = 0.25.
  const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
  auto alpha = [&](int u, int v) -> float {
    if (u < 0 || v < 0 || u >= src.width_ || v >= src.height_) return 0;
    return static_cast<float>(
               src.px_[static_cast<size_t>(v) * src.width_ + static_cast<size_t>(u)] >> 24) /
           255.0f;
  };
  // Runs one column and one row past the source, where the shifted edge spills over.
  for (int v = 0; v <= src.height_; ++v)
    for (int u = 0; u <= src.width_; ++u) {
      const float a = alpha(u, v) * w00 + alpha(u - 1, v) * w10 + alpha(u, v - 1) * w01 +
                      alpha(u - 1, v - 1) * w11;
      if (a > 0.002f) Blend(ox + u, oy + v, c, a);
    }
}

void Canvas::Blur(int radius) {
  if (radius <= 0 || empty()) return;
  // Premultiplied planes so that transparent pixels do not darken edges.
  const size_t n = count();
  std::vector<float> ch[4];
  for (auto& v : ch) v.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Color c = Unpack(px_[i]);
    ch[0][i] = c.r * c.a, ch[1][i] = c.g * c.a, ch[2][i] = c.b * c.a, ch[3][i] = c.a;
  }
  // Results wait here because the running sum still needs the unblurred values of the line.
  std::vector<float> tmp(std::max(width_, height_));
  auto pass = [&](std::vector<float>& plane, bool horizontal) {
    const int len = horizontal ? width_ : height_, lines = horizontal ? height_ : width_;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> float& {
        const int x = horizontal ? i : line, y = horizontal ? line : i;
        return plane[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)];
      };
      float sum = 0;
      // The window starts centred on pixel 0, with places beyond the ends repeating the border
      // pixel.
      for (int i = -radius; i <= radius; ++i) sum += at(std::clamp(i, 0, len - 1));
      for (int i = 0; i < len; ++i) {
        tmp[static_cast<size_t>(i)] = sum / static_cast<float>(2 * radius + 1);
        sum += at(std::min(i + radius + 1, len - 1)) - at(std::max(i - radius, 0));
      }
      for (int i = 0; i < len; ++i) at(i) = tmp[static_cast<size_t>(i)];
    }
  };
  for (auto& plane : ch)
    for (int k = 0; k < 3; ++k) pass(plane, true), pass(plane, false);
  for (size_t i = 0; i < n; ++i) {
    const float a = ch[3][i];
    // Nearly transparent pixels are cleared, since dividing by such a small alpha would only
    // magnify rounding noise.
    px_[i] = a > 1e-4f ? Pack(Color{ch[0][i] / a, ch[1][i] / a, ch[2][i] / a, a}) : 0;
  }
}

// Pack limits the result, so a factor above 1 stops at opaque. Each call rounds to 8 bits again,
// and an alpha that has reached 0 cannot be brought back.
void Canvas::FadeAlpha(float factor) {
  for (size_t i = 0, n = count(); i < n; ++i) {
    std::uint32_t& p = px_[i];
    Color c = Unpack(p);
    c.a *= factor;
    p = Pack(c);
  }
}

}  // namespace pp
