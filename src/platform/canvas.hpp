// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// A small anti-aliased painter on a 32-bit pixel buffer. Every picture of the
// game is painted with it (by the painters the game registers) and handed to
// the backend, which turns it into a texture. Coordinates are pixels, y
// downward, pixel centres at +0.5; shapes are shaded by signed distance, so
// edges are smooth at any size without supersampling.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math.hpp"

namespace pp {

// Colour from 0..255 components (art tables read better this way).
constexpr Color Rgb(int r, int g, int b, float a = 1) {
  return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
               static_cast<float>(b) / 255.0f, a};
}
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
Color Shade(Color c, float factor);  // factor < 1 darkens, > 1 lightens

// Signed distances (negative inside) of the basic shapes.
float SdCircle(Vec2 p, Vec2 centre, float radius);
float SdRoundRect(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
float SdSegment(Vec2 p, Vec2 a, Vec2 b);           // distance to the segment (no sign)
float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii);  // approximate, fine for art

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Color fill = Color{0, 0, 0, 0});
  // A canvas painted as one of width x height pixels that keeps only the box
  // [x, x + w) x [y, y + h): a big picture of which only a part is seen costs
  // only that part's memory. Detach() then makes the box the whole canvas.
  // With `into`, the box's pixels (rows packed, cleared to transparent, the
  // box's size once cut to the picture) are painted there instead of in
  // memory of its own; they must outlive the canvas (a texture's pixels, so
  // a big picture takes no second buffer). A copy has pixels of its own.
  static Canvas Part(int width, int height, int x, int y, int w, int h,
                     std::uint32_t* into = nullptr);
  void Detach();
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas& other);
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  ~Canvas() = default;

  // The size pictures are laid out in (the whole picture for a part).
  int width() const { return fullW_; }
  int height() const { return fullH_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // ARGB8888, straight (not premultiplied) alpha, rows top to bottom.
  const std::uint32_t* data() const { return px_; }
  std::uint32_t* data() { return px_; }
  Color At(int x, int y) const;

  // Paints `c` over pixel (x, y) with the given coverage (0..1).
  void Blend(int x, int y, Color c, float coverage);

  // Shades every pixel of the box [x0, x1) x [y0, y1) whose distance d is
  // below half a pixel: coverage = clamp(0.5 - d). `paint(p)` gives the colour.
  template <class Dist, class Paint>
  void FillShape(float x0, float y0, float x1, float y1, Dist dist, Paint paint) {
    const int ix0 = std::max(ox_, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(oy_, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(ox_ + width_, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(oy_ + height_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float cover = std::clamp(0.5f - dist(p), 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, paint(p), cover);
      }
  }
  template <class Dist>
  void FillShape(float x0, float y0, float x1, float y1, Dist dist, Color c) {
    FillShape(x0, y0, x1, y1, dist, [c](Vec2) { return c; });
  }

  void Fill(Color c);
  void FillRect(float x, float y, float w, float h, Color c);
  void FillRoundRect(float x, float y, float w, float h, float radius, Color c);
  void FillRoundRectGradient(float x, float y, float w, float h, float radius, Color top,
                             Color bottom);
  void StrokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Color c);
  void FillCircle(float cx, float cy, float r, Color c);
  void FillCircleGradient(float cx, float cy, float r, Color inner, Color outer);
  void StrokeCircle(float cx, float cy, float r, float thickness, Color c);
  void FillEllipse(float cx, float cy, float rx, float ry, Color c);
  void Line(float x0, float y0, float x1, float y1, float thickness, Color c);
  // Even-odd polygon, 4 x 4 samples per edge pixel.
  void FillPolygon(const std::vector<Vec2>& points, Color c);
  // Vertical gradient over the whole canvas.
  void FillGradient(Color top, Color bottom);

  // Draws `src` scaled into the box (area-averaged when shrinking, bilinear
  // when growing), multiplied by `tint`.
  void Draw(const Canvas& src, float x, float y, float w, float h, Color tint = Color{1, 1, 1, 1});
  // Draws `src` as a single-colour stamp: its alpha times `c`.
  void Stamp(const Canvas& src, float x, float y, Color c);

  // Box blur of the alpha and colour, three passes (close to a Gaussian).
  void Blur(int radius);
  // Multiplies every pixel's alpha.
  void FadeAlpha(float factor);

 private:
  int width_ = 0, height_ = 0;  // the pixels kept
  int ox_ = 0, oy_ = 0;         // where they lie in the picture
  int fullW_ = 0, fullH_ = 0;   // the picture's size
  std::size_t count() const { return static_cast<std::size_t>(width_) * height_; }
  std::vector<std::uint32_t> own_;  // the pixels, unless they lie elsewhere
  std::uint32_t* px_ = nullptr;     // own_'s or the memory painted into
};

}  // namespace pp
